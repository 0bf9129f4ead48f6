// A text shown in a window is UTF-8 whatever bytes it was made of: valid
// UTF-8 stays as it is, and each byte of an ill-formed sequence is shown as
// U+FFFD, as GLib shows a file name that is not UTF-8.

#include "widgets/DisplayText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string Replacement = "\xEF\xBF\xBD";

// ACount replacement characters.
std::string Replaced(int ACount) {
    std::string Text;
    for (int I = 0; I < ACount; ++I) Text += Replacement;
    return Text;
}

TEST(DisplayText, KeepsValidUtf8AndReplacesEachByteThatIsNot) {
    const struct {
        const char* Name;
        std::string Given, Shown;
    } Cases[] = {
        {"empty", "", ""},
        {"ASCII", "Unable to open file \"/tmp/a\"", "Unable to open file \"/tmp/a\""},
        {"two, three and four bytes", "\xC3\xA8 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "\xC3\xA8 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"the edges", "\xC2\x80\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
         "\xC2\x80\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},
        {"Latin-1 bytes of a file name", "/tmp/\xFF\xFE.fifo", "/tmp/" + Replaced(2) + ".fifo"},
        {"a lone continuation byte", "a\x80z", "a" + Replaced(1) + "z"},
        {"a sequence cut short", "\xE2\x82z", Replaced(2) + "z"},
        {"cut short at the end", "z\xF0\x9F\x98", "z" + Replaced(3)},
        {"overlong", "\xC0\xAF\xE0\x80\xAF", Replaced(5)},
        {"a surrogate", "\xED\xA0\x80", Replaced(3)},
        {"past U+10FFFF", "\xF4\x90\x80\x80", Replaced(4)},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(DisplayText(Case.Given), Case.Shown);
    }
}

// A zero byte is a character of its own, not the text's end.
TEST(DisplayText, KeepsEveryByteAfterAZero) {
    const std::string Given("a\0b\xFF", 4);
    EXPECT_EQ(DisplayText(Given), std::string("a\0b", 3) + Replacement);
}

}  // namespace
