// InputQuery: the edited text only on OK, and never a part of it. The
// edit's limit is the classes' one number, InputQueryMaxBytes, in bytes of
// UTF-8; a text past it, or one that the widget set's edit cut, is refused
// whole.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/classes/RecordingWidgetSet.h"
#include "tests/rules/Printers.h"
#include "widgets/Dialogs.h"
#include "widgets/Errors.h"

namespace {

using recording::Desktop;

// A text of AOf repeated up to ABytes bytes, less a character's bytes at most.
std::string Repeated(const std::string& AOf, std::size_t ABytes) {
    std::string Text;
    while (Text.size() + AOf.size() <= ABytes) Text += AOf;
    return Text;
}

TEST(InputQuery, GivesTheEditedTextOnOkAndLeavesTheValueOnCancel) {
    const struct {
        const char* What;
        std::optional<WidgetSet::TInputQueryAnswer> Answer;
        bool Confirmed;
        std::string Value;
    } Cases[] = {
        {"OK", WidgetSet::TInputQueryAnswer{"nuova frase", false}, true, "nuova frase"},
        {"OK on an emptied edit", WidgetSet::TInputQueryAnswer{"", false}, true, ""},
        {"Cancel or close", std::nullopt, false, "frase"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        std::string Value = "frase";
        Desktop().InputQueryAnswers.push_back(Case.Answer);
        EXPECT_EQ(InputQuery("Sumvero", "Frase:", Value), Case.Confirmed);
        EXPECT_EQ(Value, Case.Value);
    }
}

// The dialog's own lengths are the window library's, at the desktop's
// resolution: they grow as the windows do.
TEST(InputQuery, AsksWithTheCaptionPromptValueLimitAndTheDesktopsScale) {
    const struct {
        std::optional<int> Resolution;
        int PixelsPerInch;
    } Cases[] = {{std::nullopt, DefaultDesignTimePPI}, {144, 144}, {192, 192}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.PixelsPerInch);
        Desktop().Resolution = Case.Resolution;
        std::string Value = "frase";
        Desktop().InputQueryAnswers.push_back(std::nullopt);
        InputQuery("Sumvero", "Frase:", Value);
        const WidgetSet::TInputQueryOptions& Asked =
            recording::Last(Desktop().InputQueries).Options;
        EXPECT_EQ(Asked.Caption, "Sumvero");
        EXPECT_EQ(Asked.Prompt, "Frase:");
        EXPECT_EQ(Asked.Value, "frase");
        EXPECT_EQ(Asked.MaxBytes, InputQueryMaxBytes);
        EXPECT_EQ(Asked.Scale, (TScale{true, DefaultDesignTimePPI, Case.PixelsPerInch}));
    }
}

TEST(InputQuery, TakesATextUpToTheLimitWholeAndRefusesALongerOrCutOne) {
    const std::string AtTheLimit(InputQueryMaxBytes, 'a');
    // Two bytes a character: the limit is in bytes, and an odd byte left
    // over takes a letter of one.
    std::string AccentsAtTheLimit = Repeated("\xC3\xA9", InputQueryMaxBytes);
    AccentsAtTheLimit.resize(InputQueryMaxBytes, 'a');
    // The least text of two-byte characters past the limit.
    const std::string AccentsOver = Repeated("\xC3\xA9", InputQueryMaxBytes + 2);
    const struct {
        const char* What;
        WidgetSet::TInputQueryAnswer Answer;
        bool Taken;
    } Cases[] = {
        {"at the limit", {AtTheLimit, false}, true},
        {"at the limit in two-byte characters", {AccentsAtTheLimit, false}, true},
        {"a byte over", {AtTheLimit + "a", false}, false},
        {"a two-byte character over", {AccentsOver, false}, false},
        {"cut by the edit", {"incolla", true}, false},
        {"cut by the edit at the limit", {AtTheLimit, true}, false},
    };
    ASSERT_EQ(AccentsAtTheLimit.size(), InputQueryMaxBytes);
    ASSERT_GT(AccentsOver.size(), InputQueryMaxBytes);
    ASSERT_LE(AccentsOver.size(), InputQueryMaxBytes + 2);
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        std::string Value = "frase";
        Desktop().InputQueryAnswers.push_back(Case.Answer);
        if (Case.Taken) {
            EXPECT_TRUE(InputQuery("Sumvero", "Frase:", Value));
            EXPECT_EQ(Value, Case.Answer.Text);
        } else {
            EXPECT_THROW(InputQuery("Sumvero", "Frase:", Value), EInvalidOperation);
            EXPECT_EQ(Value, "frase") << "a part of the text was given";
        }
    }
}

}  // namespace
