// The open-file dialog and the input dialog, answered from a timeout.

#include <gdk/gdkkeysyms.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/core/TestFiles.h"
#include "tests/widgets/GtkTestSupport.h"
#include "widgets/Dialogs.h"
#include "widgets/Errors.h"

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
                                                       if (!ChooserSettled(AWindow)) return false;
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
        if ((!Current && WaitForFolder) || !ChooserSettled(AWindow)) return false;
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
        if (!ChooserSettled(AWindow)) return false;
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

// Sends a key through the X server, as a keyboard would, to the window with
// the input focus.
void PressKey(guint AKey, GdkModifierType AModifiers = GdkModifierType(0)) {
    EXPECT_TRUE(PressKeyAsUser(AKey, AModifiers)) << "no key gives " << gdk_keyval_name(AKey);
}

struct TConfirmation {
    const char* Name;
    // Confirms the file already selected in the chooser (and the same path
    // given as AFile); true when done, false to be called again.
    std::function<bool(GtkWindow* AChooser, const std::string& AFile)> Confirm;
};

// Every way the user may confirm a file: Enter after typing the path into the
// location field (Ctrl+L), Enter or a double-click on the file in the list,
// and a click on Open, the keys and the click through the X server. The first
// three go through the default button's keyboard activation.
TEST_F(OpenDialog, EveryWayOfConfirmingGivesTheChosenFile) {
    const std::string Chosen = Folder + "/README";
    // Acts on the row of the file that the chooser selected, made the cursor
    // row and focused, as the arrow keys would leave it.
    const auto OnListRow = [](GtkWindow*, GtkTreeView* AList, auto AAct) {
        GtkTreeModel* Model = nullptr;
        GListPtr Rows(
            gtk_tree_selection_get_selected_rows(gtk_tree_view_get_selection(AList), &Model));
        if (!Rows || Rows->next) return false;
        GtkTreePath* Row = static_cast<GtkTreePath*>(Rows->data);
        gtk_tree_view_set_cursor(AList, Row, nullptr, FALSE);
        gtk_widget_grab_focus(GTK_WIDGET(AList));
        AAct(AList, Row);
        for (GList* Item = Rows.get(); Item; Item = Item->next)
            gtk_tree_path_free(static_cast<GtkTreePath*>(Item->data));
        return true;
    };
    // Ctrl+L shows the location field and, pressed again, hides it; the key
    // reaches the chooser through the X server, so it is pressed once and
    // then awaited.
    bool LocationKeyPressed = false;
    const std::vector<TConfirmation> Ways{
        {"Enter in the location field",
         [&](GtkWindow* AChooser, const std::string& AFile) {
             GtkWidget* Focus = gtk_window_get_focus(AChooser);
             if (!Focus || !GTK_IS_ENTRY(Focus)) {
                 if (!LocationKeyPressed) PressKey(GDK_KEY_l, GDK_CONTROL_MASK);
                 LocationKeyPressed = true;
                 return false;
             }
             // Typed and entered: Enter in the field activates it. Pressed
             // through the X server right after the text was set, GTK 3 once
             // lost the key while its chooser took in the new text; the
             // end-to-end tests press Enter after a pasted path as a user does.
             gtk_entry_set_text(GTK_ENTRY(Focus), AFile.c_str());
             gtk_widget_activate(Focus);
             return true;
         }},
        {"Enter in the list",
         [&](GtkWindow* AChooser, const std::string&) {
             GtkTreeView* List = FileList(AChooser);
             return List && OnListRow(AChooser, List, [&](GtkTreeView*, GtkTreePath*) {
                        PressKey(GDK_KEY_Return);
                    });
         }},
        {"double-click in the list",
         [&](GtkWindow* AChooser, const std::string&) {
             GtkTreeView* List = FileList(AChooser);
             // What the list makes of a double-click on a row. Button events,
             // through the X server or handed to GTK directly, went unanswered
             // in one of every three runs, when the chooser's list had grown
             // wider while loading.
             return List && OnListRow(AChooser, List, [](GtkTreeView* AList, GtkTreePath* ARow) {
                        gtk_tree_view_row_activated(AList, ARow,
                                                    gtk_tree_view_get_column(AList, 0));
                    });
         }},
        {"click on Open",
         [](GtkWindow* AChooser, const std::string&) {
             ClickAsUser(
                 gtk_dialog_get_widget_for_response(GTK_DIALOG(AChooser), GTK_RESPONSE_ACCEPT));
             return true;
         }},
    };
    for (const TConfirmation& Way : Ways) {
        SCOPED_TRACE(Way.Name);
        Dialog.SetFileName("");
        std::string Buttons, DefaultButton, StockOpen;
        bool WasActive = false;
        GtkWindow* Chooser = nullptr;
        TDialogAnswerer Answerer({
            ChooserShown(Chooser),
            // Keys go to the window with the input focus.
            Await([&] { return WasActive = gtk_window_is_active(Chooser); }, 10000ms),
            Await([&] { return ChooserSettled(Chooser); }),
            [&] {
                gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(Chooser), Chosen.c_str());
                return true;
            },
            Await([&] {
                GCharPtr Current(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(Chooser)));
                return Current && Chosen == Current.get() && ChooserSettled(Chooser);
            }),
            [&] {
                Buttons = ButtonsLeftToRight(Chooser);
                GtkWidget* Default = gtk_window_get_default_widget(Chooser);
                DefaultButton = Default ? LabelsOf(Default) : "(none)";
                StockOpen = LabelsOf(NewOpenButton().get());
                return true;
            },
            [&] { return Way.Confirm(Chooser, Chosen); },
            // Until the chooser has closed, so that the deadline still holds
            // if the confirmation went unnoticed.
            [&] {
                const auto Open = VisibleToplevels();
                return std::find(Open.begin(), Open.end(), Chooser) == Open.end();
            },
        });
        EXPECT_TRUE(Dialog.Execute());
        // Every step but the last, which the closing ends with the dialog's loop.
        EXPECT_FALSE(Answerer.GaveUp()) << "steps done: " << Answerer.StepsDone();
        EXPECT_TRUE(WasActive) << "the chooser never had the input focus";
        EXPECT_EQ(Dialog.FileName(), Chosen);
        // Open is still GTK's own Open button, and still the default.
        EXPECT_EQ(Buttons, "Cancel|" + StockOpen);
        EXPECT_EQ(DefaultButton, StockOpen);
    }
}

// Open stays available while nothing is chosen in the list: Enter on a path
// typed into the location field activates it, and GTK 3, which greys Open
// out until the chooser has looked at what was typed (after a pause in the
// typing), let an Enter right after the path go unanswered.
TEST_F(OpenDialog, OpenStaysAvailableWhileNothingIsChosen) {
    std::optional<bool> Available;
    TDialogAnswerer Answerer(IsFileChooser, [&](GtkWindow* AChooser) {
        if (!ChooserSettled(AChooser)) return false;
        GCharPtr Chosen(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(AChooser)));
        EXPECT_EQ(Chosen, nullptr) << "the chooser starts with a file chosen";
        Available = gtk_widget_is_sensitive(
            gtk_dialog_get_widget_for_response(GTK_DIALOG(AChooser), GTK_RESPONSE_ACCEPT));
        gtk_dialog_response(GTK_DIALOG(AChooser), GTK_RESPONSE_CANCEL);
        return true;
    });
    EXPECT_FALSE(Dialog.Execute());
    ASSERT_TRUE(Answerer.Answered());
    EXPECT_EQ(Available, std::optional<bool>(true));
}

// The last response a dialog gave, once its own handlers let it through.
struct TResponseSeen {
    std::optional<int> Response;
    void Run(GtkDialog*, int AResponse) { Response = AResponse; }
};

// Activated from the keyboard (Enter in the chooser's list or location
// field activates it), Open answers at once: GTK's own buttons stay pressed
// for 250 ms first, and report the click from a timeout after that.
TEST_F(OpenDialog, ActivatingOpenAnswersBeforeTheActivationReturns) {
    const std::string Chosen = Folder + "/README";
    TResponseSeen Seen;
    std::optional<int> AtReturn;
    GtkWindow* Chooser = nullptr;
    TDialogAnswerer Answerer({
        ChooserShown(Chooser),
        [&] { return ChooserSettled(Chooser); },
        [&] {
            gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(Chooser), Chosen.c_str());
            return true;
        },
        [&] {
            GCharPtr Current(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(Chooser)));
            return Current && Chosen == Current.get() && ChooserSettled(Chooser);
        },
        [&] {
            // As Enter in the list would: a chooser that answers from its
            // location field first asks whether the file typed there exists.
            gtk_widget_grab_focus(GTK_WIDGET(FileList(Chooser)));
            g_signal_connect_after(Chooser, "response", SignalCallback<&TResponseSeen::Run>(),
                                   &Seen);
            gtk_widget_activate(
                gtk_dialog_get_widget_for_response(GTK_DIALOG(Chooser), GTK_RESPONSE_ACCEPT));
            AtReturn = Seen.Response;
            return true;
        },
        // Until the chooser has closed, so that the deadline still holds if
        // the activation went unanswered.
        [&] {
            const auto Open = VisibleToplevels();
            return std::find(Open.begin(), Open.end(), Chooser) == Open.end();
        },
    });
    EXPECT_TRUE(Dialog.Execute());
    EXPECT_FALSE(Answerer.GaveUp()) << "steps done: " << Answerer.StepsDone();
    EXPECT_EQ(AtReturn, std::optional<int>(GTK_RESPONSE_ACCEPT))
        << "no response when the activation returned";
    EXPECT_EQ(Seen.Response, std::optional<int>(GTK_RESPONSE_ACCEPT));
    EXPECT_EQ(Dialog.FileName(), Chosen);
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

TDialogAnswerer::TStep TypeIntoQuery(std::string AText) {
    return [AText = std::move(AText)] {
        for (GtkWindow* Window : VisibleToplevels())
            if (IsInputQuery(Window)) {
                gint End = -1;
                GtkEditable* Edit = GTK_EDITABLE(EntryOf(Window));
                End = static_cast<gint>(g_utf8_strlen(gtk_entry_get_text(EntryOf(Window)), -1));
                gtk_editable_insert_text(Edit, AText.data(), static_cast<gint>(AText.size()), &End);
                return true;
            }
        return false;
    };
}

TDialogAnswerer::TStep ClearQuery() {
    return [] {
        for (GtkWindow* Window : VisibleToplevels())
            if (IsInputQuery(Window)) {
                gtk_editable_delete_text(GTK_EDITABLE(EntryOf(Window)), 0, -1);
                return true;
            }
        return false;
    };
}

// The edit holds at most 64 KiB; a text that it cut is not given as the
// user's, whether it was pasted or typed, in ASCII or in longer letters. A
// text that fits is given whole, and an edit emptied after a cut starts over.
TEST(InputQuery, RefusesATextLongerThanItsEditHoldsAndGivesOneThatFitsWhole) {
    const std::string Long(100000, 'a');
    std::string LongLetters;
    for (int I = 0; I < 40000; ++I) LongLetters += "\xC3\xA8";  // è, two bytes each
    const std::string Fits = std::string(60000, 'b') + "\xC3\xA8 fine";
    struct TCase {
        const char* Name;
        std::vector<TDialogAnswerer::TStep> Steps;
        std::optional<std::string> Given;  // nothing: refused
    };
    const std::vector<TCase> Cases{
        {"pasted", {PasteIntoQuery(Long), ConfirmQuery()}, std::nullopt},
        {"pasted letters", {PasteIntoQuery(LongLetters), ConfirmQuery()}, std::nullopt},
        {"typed past the end",
         {TypeIntoQuery(Fits), TypeIntoQuery(std::string(6000, 'c')), ConfirmQuery()},
         std::nullopt},
        {"fits", {PasteIntoQuery(Fits), ConfirmQuery()}, Fits},
        {"emptied after a cut",
         {PasteIntoQuery(Long), ClearQuery(), TypeIntoQuery("short"), ConfirmQuery()},
         "short"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::string Value = "start";
        TDialogAnswerer Answerer(Case.Steps);
        if (Case.Given) {
            EXPECT_TRUE(InputQuery("Title", "Prompt", Value));
            // Not printed: a hundred thousand letters say nothing.
            EXPECT_TRUE(Value == *Case.Given)
                << Value.size() << " bytes given, " << Case.Given->size() << " expected";
        } else {
            EXPECT_THROW(InputQuery("Title", "Prompt", Value), EInvalidOperation);
            EXPECT_TRUE(Value == "start") << Value.size() << " bytes given";
        }
        EXPECT_FALSE(Answerer.GaveUp()) << "steps done: " << Answerer.StepsDone();
    }
}

}  // namespace
