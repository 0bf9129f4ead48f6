// The open-file dialog as its class runs it: the title, the filter's
// entries and where it opens handed to the widget set; FileName changed
// only by a choice.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/classes/RecordingWidgetSet.h"
#include "tests/core/TestFiles.h"
#include "tests/rules/Printers.h"
#include "widgets/Dialogs.h"

namespace {

using recording::Desktop;

class OpenDialogExecute : public testing::Test {
protected:
    testfiles::TempDir Folder;
    const std::string Chosen = Folder.Write("chosen.txt", "x");
    TOpenDialog Dialog{nullptr};
};

TEST_F(OpenDialogExecute, HandsOverTheTitleTheFilterAndTheLastFileToOpenOn) {
    Dialog.SetTitle("Apri un file");
    Dialog.SetFilter("Tutti i file|*.*|Testi|*.txt;*.md");
    Dialog.SetFileName(Chosen);
    Desktop().OpenDialogAnswers.push_back(std::nullopt);
    EXPECT_FALSE(Dialog.Execute());
    ASSERT_EQ(Desktop().OpenDialogs.size(), 1u);
    const WidgetSet::TOpenDialogOptions& Options = recording::Last(Desktop().OpenDialogs).Options;
    EXPECT_EQ(Options.Title, "Apri un file");
    // "*.*" is every file, also those whose names have no dot.
    const std::vector<TFileFilter> Filters{{"Tutti i file", {"*"}}, {"Testi", {"*.txt", "*.md"}}};
    EXPECT_EQ(Options.Filters, Filters);
    EXPECT_EQ(Options.Start, (TOpenDialogStart{Chosen, ""}));
    // No window is shown to stand over.
    EXPECT_EQ(recording::Last(Desktop().OpenDialogs).Parent, nullptr);
}

TEST_F(OpenDialogExecute, OnlyAChoiceChangesTheFileNameAndTheNextOpeningStartsThere) {
    const std::string Other = Folder.Write("other.txt", "y");
    const struct {
        const char* What;
        std::optional<std::string> Answer;
        bool Chosen;
        std::string FileName;  // after the dialog
    } Cases[] = {
        {"Cancel or close", std::nullopt, false, Chosen},
        {"a file chosen", Other, true, Other},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        Dialog.SetFileName(Chosen);
        Desktop().OpenDialogAnswers.push_back(Case.Answer);
        EXPECT_EQ(Dialog.Execute(), Case.Chosen);
        EXPECT_EQ(Dialog.FileName(), Case.FileName);
        Desktop().OpenDialogAnswers.push_back(std::nullopt);
        Dialog.Execute();
        EXPECT_EQ(recording::Last(Desktop().OpenDialogs).Options.Start,
                  (TOpenDialogStart{Case.FileName, ""}));
    }
}

TEST_F(OpenDialogExecute, ALastFileGoneSinceOpensItsFolder) {
    Dialog.SetFileName(Chosen);
    std::filesystem::remove(Chosen);
    Desktop().OpenDialogAnswers.push_back(std::nullopt);
    Dialog.Execute();
    EXPECT_EQ(Desktop().OpenDialogs.at(0).Options.Start,
              (TOpenDialogStart{"", Folder.Path().string()}));
}

}  // namespace
