// The open-file dialog and the input dialog, answered from a timeout.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/widgets/GtkTestSupport.h"
#include "widgets/Dialogs.h"

namespace {

using namespace gtktest;

class OpenDialog : public testing::Test {
protected:
    void SetUp() override {
        GCharPtr Made(g_dir_make_tmp("sumvero-dialog-XXXXXX", nullptr));
        ASSERT_TRUE(Made);
        Folder = Made.get();
        std::filesystem::create_directory(Folder + "/sub");
        for (const char* Name : {"/a.txt", "/README", "/sub/b.md"})
            std::ofstream(Folder + Name) << Name;
        Dialog.SetTitle("Pick one");
        Dialog.SetFilter("Texts|*.txt;*.md|Everything|*.*");
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string Folder;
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

TEST(InputQuery, OkOrEnterGiveTheEditedTextUnchanged) {
    const std::vector<std::pair<const char*, std::function<void(GtkWindow*)>>> Confirmations{
        {"OK button",
         [](GtkWindow* AWindow) {
             gtk_entry_set_text(EntryOf(AWindow), "  due spazi, è così \t");
             gtk_button_clicked(GTK_BUTTON(gtk_window_get_default_widget(AWindow)));
         }},
        {"Enter", [](GtkWindow* AWindow) {
             gtk_entry_set_text(EntryOf(AWindow), "  due spazi, è così \t");
             gtk_widget_activate(GTK_WIDGET(EntryOf(AWindow)));
         }}};
    for (const auto& [Name, Confirm] : Confirmations) {
        SCOPED_TRACE(Name);
        TQuerySeen Seen;
        std::string Value = "start";
        TDialogAnswerer Answerer(IsInputQuery, Record(Seen, Confirm));
        EXPECT_TRUE(InputQuery("Title", "Prompt text", Value));
        ASSERT_TRUE(Answerer.Answered());
        EXPECT_EQ(Value, "  due spazi, è così \t");
        EXPECT_EQ(Seen.Title, "Title");
        EXPECT_EQ(Seen.Prompt, "Prompt text");
        EXPECT_EQ(Seen.Initial, "start");
        EXPECT_EQ(Seen.Buttons, "OK|Cancel|");
        EXPECT_EQ(Seen.DefaultButton, "OK|");
    }
}

TEST(InputQuery, CancelOrCloseLeaveTheValue) {
    const std::vector<std::pair<const char*, std::function<void(GtkWindow*)>>> Refusals{
        {"Cancel",
         [](GtkWindow* AWindow) {
             gtk_entry_set_text(EntryOf(AWindow), "typed");
             gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_CANCEL);
         }},
        {"close", [](GtkWindow* AWindow) {
             gtk_entry_set_text(EntryOf(AWindow), "typed");
             SendDeleteEvent(GTK_WIDGET(AWindow));
         }}};
    for (const auto& [Name, Refuse] : Refusals) {
        SCOPED_TRACE(Name);
        TQuerySeen Seen;
        std::string Value = "kept";
        TDialogAnswerer Answerer(IsInputQuery, Record(Seen, Refuse));
        EXPECT_FALSE(InputQuery("Title", "Prompt", Value));
        ASSERT_TRUE(Answerer.Answered());
        EXPECT_EQ(Value, "kept");
    }
}

}  // namespace
