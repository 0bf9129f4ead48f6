// The open-file dialog and the input dialog, answered from a timeout.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/core/TestFiles.h"
#include "tests/widgets/GtkTestSupport.h"
#include "widgets/Dialogs.h"

namespace {

using namespace gtktest;

class OpenDialog : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(Folder + "/sub");
        for (const char* Name : {"/a.txt", "/README", "/sub/b.md"})
            std::ofstream(Folder + Name) << Name;
        Dialog.SetTitle("Pick one");
        Dialog.SetFilter("Texts|*.txt;*.md|Everything|*.*");
    }

    testfiles::TempDir Made;
    std::string Folder = Made.Path().string();
    TOpenDialog Dialog{nullptr};
};

TEST_F(OpenDialog, AcceptGivesTheFullPathAndCancelOrCloseGivesFalse) {
    {
        TDialogAnswerer Answerer(IsFileChooser, ChooseFile(Folder + "/README"));
        EXPECT_TRUE(Dialog.Execute());
        ASSERT_TRUE(Answerer.Answered());
        EXPECT_EQ(Dialog.FileName(), Folder + "/README");
    }
    const std::vector<std::pair<const char*, TDialogAnswerer::TAnswer>> Refusals{
        {"Cancel", Respond(GTK_RESPONSE_CANCEL)}, {"close", [](GtkWindow* AWindow) {
                                                       SendDeleteEvent(GTK_WIDGET(AWindow));
                                                       return true;
                                                   }}};
    for (const auto& [Name, Answer] : Refusals) {
        SCOPED_TRACE(Name);
        TDialogAnswerer Answerer(IsFileChooser, Answer);
        EXPECT_FALSE(Dialog.Execute());
        ASSERT_TRUE(Answerer.Answered());
        EXPECT_EQ(Dialog.FileName(), Folder + "/README") << "the last file chosen stays";
    }
}

TEST_F(OpenDialog, ShowsTitleAndFiltersAndStartsInTheLastFolderUsed) {
    std::string Title, StartFolder = "(not seen)";
    std::vector<std::string> Filters;
    bool WaitForFolder = false;
    auto Inspect = [&](GtkWindow* AWindow) {
        // The chooser enters a folder asynchronously; with none given it
        // shows the recently used files, which are in no folder.
        GCharPtr Current(gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(AWindow)));
        if (!Current && WaitForFolder) return false;
        StartFolder = Current ? Current.get() : "";
        Title = gtk_window_get_title(AWindow);
        Filters.clear();
        GSListPtr List(gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(AWindow)));
        for (GSList* Item = List.get(); Item; Item = Item->next)
            Filters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(Item->data)));
        gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_CANCEL);
        return true;
    };
    {
        TDialogAnswerer Answerer(IsFileChooser, Inspect);
        Dialog.Execute();
        ASSERT_TRUE(Answerer.Answered());
    }
    EXPECT_EQ(Title, "Pick one");
    EXPECT_THAT(Filters, testing::ElementsAre("Texts", "Everything"));

    {
        TDialogAnswerer Answerer(IsFileChooser, ChooseFile(Folder + "/sub/b.md"));
        ASSERT_TRUE(Dialog.Execute());
    }
    WaitForFolder = true;
    TDialogAnswerer Answerer(IsFileChooser, Inspect);
    Dialog.Execute();
    ASSERT_TRUE(Answerer.Answered());
    EXPECT_EQ(StartFolder, Folder + "/sub");
}

TEST_F(OpenDialog, EveryFileMaskListsNamesWithoutADot) {
    std::map<std::string, std::vector<std::string>> Listed;
    TDialogAnswerer Answerer(IsFileChooser, [&](GtkWindow* AWindow) {
        GSListPtr List(gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(AWindow)));
        for (GSList* Item = List.get(); Item; Item = Item->next) {
            GtkFileFilter* Filter = GTK_FILE_FILTER(Item->data);
            for (const char* Name : {"README", "a.txt", "b.md", "c.png"}) {
                GtkFileFilterInfo Info{};
                Info.contains = static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_DISPLAY_NAME |
                                                                GTK_FILE_FILTER_FILENAME);
                Info.display_name = Name;
                Info.filename = Name;
                if (gtk_file_filter_filter(Filter, &Info))
                    Listed[gtk_file_filter_get_name(Filter)].emplace_back(Name);
            }
        }
        gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_CANCEL);
        return true;
    });
    Dialog.Execute();
    ASSERT_TRUE(Answerer.Answered());
    EXPECT_THAT(Listed["Texts"], testing::ElementsAre("a.txt", "b.md"));
    EXPECT_THAT(Listed["Everything"], testing::ElementsAre("README", "a.txt", "b.md", "c.png"));
}

// What the input dialog showed, and how it was answered.
struct TQuerySeen {
    std::string Title, Prompt, Initial, Buttons, DefaultButton;
};

TDialogAnswerer::TAnswer Record(TQuerySeen& ASeen, std::function<void(GtkWindow*)> AAnswer) {
    return [&ASeen, AAnswer = std::move(AAnswer)](GtkWindow* AWindow) {
        ASeen.Title = gtk_window_get_title(AWindow);
        GtkWidget* Prompt = FindWidget(GTK_WIDGET(gtk_dialog_get_content_area(GTK_DIALOG(AWindow))),
                                       [](GtkWidget* W) { return GTK_IS_LABEL(W); });
        ASeen.Prompt = Prompt ? gtk_label_get_text(GTK_LABEL(Prompt)) : "";
        ASeen.Initial = gtk_entry_get_text(EntryOf(AWindow));
        ASeen.Buttons = ButtonsLeftToRight(AWindow);
        if (GtkWidget* Default = gtk_window_get_default_widget(AWindow))
            ASeen.DefaultButton = LabelsOf(Default);
        AAnswer(AWindow);
        return true;
    };
}

struct TQueryCase {
    const char* Name;
    void (*Answer)(GtkWindow* AWindow);
    bool Accepted;
};

// The text typed over the value, blanks, tab and letters outside ASCII.
const char* const Typed = "  due spazi, è così \t";

// OK and Enter give the edited text unchanged; Cancel and the frame's close
// leave the value as it was.
TEST(InputQuery, GivesTheEditedTextOnlyWhenConfirmed) {
    const std::vector<TQueryCase> Cases{
        {"OK button",
         [](GtkWindow* AWindow) {
             gtk_entry_set_text(EntryOf(AWindow), Typed);
             gtk_button_clicked(GTK_BUTTON(gtk_window_get_default_widget(AWindow)));
         },
         true},
        {"Enter",
         [](GtkWindow* AWindow) {
             gtk_entry_set_text(EntryOf(AWindow), Typed);
             gtk_widget_activate(GTK_WIDGET(EntryOf(AWindow)));
         },
         true},
        {"Cancel",
         [](GtkWindow* AWindow) {
             gtk_entry_set_text(EntryOf(AWindow), Typed);
             gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_CANCEL);
         },
         false},
        {"close",
         [](GtkWindow* AWindow) {
             gtk_entry_set_text(EntryOf(AWindow), Typed);
             SendDeleteEvent(GTK_WIDGET(AWindow));
         },
         false},
    };
    for (const TQueryCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TQuerySeen Seen;
        std::string Value = "start";
        TDialogAnswerer Answerer(IsInputQuery, Record(Seen, Case.Answer));
        EXPECT_EQ(InputQuery("Title", "Prompt text", Value), Case.Accepted);
        ASSERT_TRUE(Answerer.Answered());
        EXPECT_EQ(Value, Case.Accepted ? Typed : "start");
        EXPECT_EQ(Seen.Title, "Title");
        EXPECT_EQ(Seen.Prompt, "Prompt text");
        EXPECT_EQ(Seen.Initial, "start");
        EXPECT_EQ(Seen.Buttons, "OK|Cancel|");
        EXPECT_EQ(Seen.DefaultButton, "OK|");
    }
}

}  // namespace
