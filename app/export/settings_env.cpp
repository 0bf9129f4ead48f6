// Writes the program's fixed settings as shell assignments, NAME='value' one
// per line, so that scripts and packaging read the very values the program
// uses instead of a copy. The build runs it into settings.env. Given the
// program's file name, it also writes the names that the desktop knows the
// program by, derived from the maker's home page.

#include <iostream>
#include <string>
#include <string_view>

#include "app/Settings.h"
#include "app/export/ShellQuoted.h"

namespace {

void Assign(std::string_view AName, std::string_view AValue) {
    std::cout << AName << '=' << ShellQuoted(AValue) << '\n';
}

// A domain's labels in reverse order, the way desktop ids begin:
// "www.verolab.it" gives "it.verolab" (the "www" names a server, not the maker).
std::string ReverseDomain(std::string_view AHost) {
    if (AHost.starts_with("www.")) AHost.remove_prefix(4);
    AHost = AHost.substr(0, AHost.find_first_of(":/"));
    std::string Reversed;
    while (!AHost.empty()) {
        const std::size_t Dot = AHost.rfind('.');
        const std::string_view Label =
            Dot == std::string_view::npos ? AHost : AHost.substr(Dot + 1);
        if (!Reversed.empty()) Reversed += '.';
        Reversed += Label;
        AHost = Dot == std::string_view::npos ? std::string_view() : AHost.substr(0, Dot);
    }
    return Reversed;
}

// The maker's name: its credit line without the year that ends it.
std::string_view WithoutTrailingYear(std::string_view ACredit) {
    const std::size_t Blank = ACredit.find_last_of(' ');
    if (Blank == std::string_view::npos) return ACredit;
    const std::string_view Last = ACredit.substr(Blank + 1);
    const bool IsYear =
        !Last.empty() && Last.find_first_not_of("0123456789") == std::string_view::npos;
    return IsYear ? ACredit.substr(0, Blank) : ACredit;
}

}  // namespace

int main(int argc, char** argv) {
    Assign("ProductPageURL", ProductPageURL);
    Assign("MakerCredit", MakerCredit);
    Assign("MakerHomePageURL", MakerHomePageURL);
    Assign("MakerLinkCaption", MakerLinkCaption);
    Assign("AuthorCredit", AuthorCredit);
    Assign("AuthorHomePageURL", AuthorHomePageURL);
    Assign("AuthorLinkCaption", AuthorLinkCaption);
    Assign("MakerName", WithoutTrailingYear(MakerCredit));
    if (argc > 1) Assign("AppId", ReverseDomain(MakerLinkCaption) + '.' + argv[1]);
    return std::cout.flush() ? 0 : 1;
}
