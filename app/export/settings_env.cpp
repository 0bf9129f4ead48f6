// Writes the program's fixed settings as shell assignments, NAME='value' one
// per line, so that scripts and packaging read the very values the program
// uses instead of a copy. The build runs it into settings.env.

#include <iostream>
#include <string>
#include <string_view>

#include "app/Settings.h"

namespace {

// A single-quoted shell word: a quote inside becomes '\''.
std::string ShellQuoted(std::string_view AValue) {
    std::string Quoted = "'";
    for (const char Character : AValue) {
        if (Character == '\'')
            Quoted += "'\\''";
        else
            Quoted += Character;
    }
    return Quoted + "'";
}

void Assign(std::string_view AName, std::string_view AValue) {
    std::cout << AName << '=' << ShellQuoted(AValue) << '\n';
}

}  // namespace

int main() {
    Assign("ProductPageURL", ProductPageURL);
    Assign("MakerCredit", MakerCredit);
    Assign("MakerHomePageURL", MakerHomePageURL);
    Assign("MakerLinkCaption", MakerLinkCaption);
    Assign("AuthorCredit", AuthorCredit);
    Assign("AuthorHomePageURL", AuthorHomePageURL);
    Assign("AuthorLinkCaption", AuthorLinkCaption);
    return std::cout.flush() ? 0 : 1;
}
