// The open-file dialog in the desktop's language, and where it opens.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/widgets/GtkTestSupport.h"
#include "widgets/Dialogs.h"

namespace {

using namespace gtktest;

// Switches the whole process to ALocale for the scope, as a desktop session
// in that language would start it, and back afterwards. LANGUAGE would
// override the messages' language, so it is set aside meanwhile.
class TLocaleScope {
public:
    explicit TLocaleScope(const char* ALocale)
        : FPrevious(std::setlocale(LC_ALL, nullptr)), FLanguage(Saved("LANGUAGE")) {
        unsetenv("LANGUAGE");
        FActive = std::setlocale(LC_ALL, ALocale) != nullptr;
    }
    ~TLocaleScope() {
        std::setlocale(LC_ALL, FPrevious.c_str());
        if (FLanguage) setenv("LANGUAGE", FLanguage->c_str(), 1);
    }
    TLocaleScope(const TLocaleScope&) = delete;
    TLocaleScope& operator=(const TLocaleScope&) = delete;

    bool Active() const noexcept { return FActive; }

private:
    static std::optional<std::string> Saved(const char* AName) {
        const char* Value = std::getenv(AName);
        return Value ? std::optional<std::string>(Value) : std::nullopt;
    }

    std::string FPrevious;
    std::optional<std::string> FLanguage;
    bool FActive = false;
};

class OpenDialogPlace : public testing::Test {
protected:
    void SetUp() override {
        GCharPtr Made(g_dir_make_tmp("sumvero-opendialog-XXXXXX", nullptr));
        ASSERT_TRUE(Made);
        Folder = Made.get();
        std::filesystem::create_directory(Folder + "/sub");
        for (const char* Name : {"/a.txt", "/sub/b.md", "/sub/c.md"})
            std::ofstream(Folder + Name) << Name;
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    // Where the dialog opens: its folder and its selected file ("" for none),
    // read once the chooser has entered a folder and, when AWantSelection,
    // selected a file. The chooser does both asynchronously.
    struct TPlace {
        std::string Folder, Selected;
    };
    TPlace OpenAndLook(bool AWantSelection) {
        TPlace Seen{"(not seen)", "(not seen)"};
        TDialogAnswerer Answerer(IsFileChooser, [&](GtkWindow* AWindow) {
            GtkFileChooser* Chooser = GTK_FILE_CHOOSER(AWindow);
            GCharPtr Current(gtk_file_chooser_get_current_folder(Chooser));
            GCharPtr Selected(gtk_file_chooser_get_filename(Chooser));
            if (!Current || (AWantSelection && !Selected) || !ChooserSettled(AWindow)) return false;
            Seen = {Current.get(), Selected ? Selected.get() : ""};
            gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_CANCEL);
            return true;
        });
        EXPECT_FALSE(Dialog.Execute());
        EXPECT_TRUE(Answerer.Answered()) << "the chooser never showed a folder";
        return Seen;
    }

    // The chooser's folder once it is shown and has handled what came
    // before ("" for none: GTK then lists the recently used files), and
    // whether any other window came up meanwhile.
    std::string FolderWhenShown() {
        std::string Seen = "(not seen)";
        TDialogAnswerer Answerer(IsFileChooser, [&](GtkWindow* AWindow) {
            if (!gtk_widget_get_mapped(GTK_WIDGET(AWindow)) || !QueuedEventsHandled() ||
                !ChooserSettled(AWindow))
                return false;
            GCharPtr Current(gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(AWindow)));
            Seen = Current ? Current.get() : "";
            for (GtkWindow* Window : VisibleToplevels())
                if (Window != AWindow)
                    Seen +=
                        " and a window \"" + std::string(gtk_window_get_title(Window) ?: "") + "\"";
            gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_CANCEL);
            return true;
        });
        EXPECT_FALSE(Dialog.Execute());
        EXPECT_TRUE(Answerer.Answered()) << "the chooser was never shown";
        return Seen;
    }

    void Choose(const std::string& APath) {
        TDialogAnswerer Answerer(IsFileChooser, ChooseFile(APath));
        ASSERT_TRUE(Dialog.Execute());
        ASSERT_EQ(Dialog.FileName(), APath);
    }

    std::string Folder;
    TOpenDialog Dialog{nullptr};
};

// GTK puts the cursor on a folder's first row by itself, so the files chosen
// here are never the first of their folder.
TEST_F(OpenDialogPlace, ReopensOnTheLastFileChosenSelectedInItsFolder) {
    Choose(Folder + "/sub/c.md");
    TPlace Place = OpenAndLook(true);
    EXPECT_EQ(Place.Folder, Folder + "/sub");
    EXPECT_EQ(Place.Selected, Folder + "/sub/c.md");

    // A cancelled opening, like the one just done, changes nothing.
    Place = OpenAndLook(true);
    EXPECT_EQ(Place.Selected, Folder + "/sub/c.md");

    // A file set from outside (as the window's description may) counts as the last one.
    Dialog.SetFileName(Folder + "/a.txt");
    Place = OpenAndLook(true);
    EXPECT_EQ(Place.Folder, Folder);
    EXPECT_EQ(Place.Selected, Folder + "/a.txt");
}

// Opened on its folder, not on the gone file: GTK looks for a file it is
// given to select, and then puts its cursor nowhere, while in a folder
// entered afresh it puts the cursor on the first row, here sub/b.md.
TEST_F(OpenDialogPlace, ALastFileGoneSinceOpensItsFolder) {
    Choose(Folder + "/sub/c.md");
    std::filesystem::remove(Folder + "/sub/c.md");
    const TPlace Place = OpenAndLook(true);
    EXPECT_EQ(Place.Folder, Folder + "/sub");
    EXPECT_EQ(Place.Selected, Folder + "/sub/b.md");
    EXPECT_EQ(Dialog.FileName(), Folder + "/sub/c.md") << "a cancelled dialog keeps the name";
}

// With the folder gone too, the chooser opens where it does when no file
// was chosen before, with nothing else shown (GTK would report a folder it
// could not enter).
TEST_F(OpenDialogPlace, ALastFileWhoseFolderIsGoneOpensWhereAFirstOpeningDoes) {
    const std::string First = FolderWhenShown();
    Choose(Folder + "/sub/c.md");
    std::filesystem::remove_all(Folder + "/sub");
    EXPECT_EQ(FolderWhenShown(), First);
    EXPECT_EQ(Dialog.FileName(), Folder + "/sub/c.md");
}

// The buttons are GTK's own, in the language of the desktop; the chooser
// around them has always followed it.
TEST(OpenDialogLanguage, ButtonsReadInTheDesktopsLanguage) {
    struct TCase {
        const char* Locale;
        const char* Buttons;  // left to right
        const char* DefaultButton;
    };
    const TCase Cases[] = {
        {"it_IT.UTF-8", "Annulla|Apri|", "Apri|"},
        {"C.UTF-8", "Cancel|Open|", "Open|"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Locale);
        TLocaleScope Locale(Case.Locale);
        ASSERT_TRUE(Locale.Active()) << Case.Locale << " is not installed: run scripts/setup";
        std::string Buttons, DefaultButton;
        TDialogAnswerer Answerer(IsFileChooser, [&](GtkWindow* AWindow) {
            if (!ChooserSettled(AWindow)) return false;
            Buttons = ButtonsLeftToRight(AWindow);
            if (GtkWidget* Default = gtk_window_get_default_widget(AWindow))
                DefaultButton = LabelsOf(Default);
            gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_CANCEL);
            return true;
        });
        TOpenDialog Dialog(nullptr);
        Dialog.SetTitle("Scegli");
        EXPECT_FALSE(Dialog.Execute());
        ASSERT_TRUE(Answerer.Answered());
        EXPECT_EQ(Buttons, Case.Buttons);
        EXPECT_EQ(DefaultButton, Case.DefaultButton);
    }
}

}  // namespace
