// Sumvero: the digest of a file or a phrase, and its comparison.

#include <cstdio>
#include <exception>

#include "app/HashCmp1.h"
#include "app/Settings.h"
#include "app/about.h"
#include "widgets/Application.h"

int main() try {
    // The windows go before main returns, on every path, while GTK is still whole.
    struct TDestroyForms {
        ~TDestroyForms() { Application->DestroyForms(); }
    } DestroyForms;
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->Run();
    return 0;
} catch (const std::exception& E) {
    // A failure at start-up, before the event loop could report it.
    std::fprintf(stderr, "%s: %s\n", ProductName, E.what());
    return 1;
}
