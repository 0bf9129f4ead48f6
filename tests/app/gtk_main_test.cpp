// The test program's entry: the program's own start-up, up to the event loop,
// so that the tests see the windows as the user would.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "app/HashCmp1.h"
#include "app/about.h"
#include "widgets/Application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Death tests run in a fresh process (fork and exec): a forked copy of
    // this one would share its X connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    gtk_init(&argc, &argv);
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    return RUN_ALL_TESTS();
}
