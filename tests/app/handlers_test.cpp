// The main window's commands, run with the real dialogs, which the tests
// answer from a bounded timeout. Each test works on a window of its own,
// built from the program's description.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "app/HashCmp1.h"
#include "app/HashCmp1Digests.h"
#include "app/Settings.h"
#include "digest/lbutils.h"
#include "tests/app/AppTestSupport.h"
#include "widgets/Application.h"
#include "widgets/ErrorReport.h"

namespace {

using namespace gtktest;
using namespace apptest;

// The MD5 of no bytes at all, in the upper-case hex that edtHash shows. Case matters, because the
// compare command takes texts as they stand.
const std::string EmptyMD5 = "D41D8CD98F00B204E9800998ECF8427E";

// The helpers click the real buttons, and a click comes back only when the dialogs it opened are
// closed. An answerer must therefore exist before the click, and its result can be checked right
// after it. The last digests are read through free functions and belong to no window, so a test
// that claims they are unchanged first takes a copy.
class MainWindowCommands : public testing::Test {
protected:
    void SetUp() override {
        // Built without an owner, so the fixture's unique_ptr is what deletes it.
        Form = std::make_unique<TForm1>(nullptr);
        Form->Show();
        // A fatal failure here makes GoogleTest skip the test's body, so no test clicks in a
        // window that never appeared.
        ASSERT_TRUE(WaitUntil([&] { return gtk_widget_get_mapped(WidgetOf(Form)); }));
    }

    // The file command, clicked, its dialog answered with APath; cancelled
    // without one. AOnAccept runs once the chooser has accepted the file.
    void HashFile(const std::optional<std::string>& APath, std::function<void()> AOnAccept = {}) {
        // With no path the answer is Cancel, and AOnAccept is then never run.
        TDialogAnswerer Answerer(IsFileChooser, APath ? ChooseFile(*APath, std::move(AOnAccept))
                                                      : Respond(GTK_RESPONSE_CANCEL));
        gtk_button_clicked(GTK_BUTTON(WidgetOf(Form->btnHashFile)));
        EXPECT_TRUE(Answerer.Answered()) << "the open-file dialog was not answered";
    }

    // The phrase command, its dialog confirmed with APhrase (Enter) or
    // cancelled without one. Returns the text the dialog opened with.
    std::string HashPhrase(const std::optional<std::string>& APhrase) {
        // A text no dialog opens with: if none is seen, the result cannot pass for a dialog that
        // opened empty.
        std::string Initial = "(not seen)";
        // Both answers write Initial while the click below is still running, so the pointer and
        // the reference to this local stay valid.
        TDialogAnswerer Answerer(
            IsInputQuery, APhrase ? TypeAndEnter(*APhrase, &Initial) : [&](GtkWindow* AWindow) {
                Initial = gtk_entry_get_text(EntryOf(AWindow));
                gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_CANCEL);
                return true;
            });
        gtk_button_clicked(GTK_BUTTON(WidgetOf(Form->btnHashString)));
        EXPECT_TRUE(Answerer.Answered()) << "the input dialog was not answered";
        return Initial;
    }

    void Compare() { gtk_button_clicked(GTK_BUTTON(WidgetOf(Form->Button1))); }

    // The state of edtHash1 and edtHash as the user sees it.
    struct TEdits {
        // Edits() fills these by position. Swapping the two strings, or the two colours, would
        // still compile and would mix up the values.
        std::string Compared, Digest;
        TRgb Background, Text;
        // Compares all four members, so one EXPECT_EQ shows that neither text nor colour has
        // changed.
        bool operator==(const TEdits&) const = default;
    };
    TEdits Edits() const {
        return {Form->edtHash1->Text(), Form->edtHash->Text(), BackgroundOf(Form->edtHash1),
                TextColorOf(Form->edtHash1)};
    }

    std::unique_ptr<TForm1> Form;
    testfiles::TempDir Folder;
};

// The file command empties both edits and resets the colours even when its dialog is cancelled;
// the phrase command, when cancelled, leaves them alone.
TEST_F(MainWindowCommands, CancelledFileDialogClearsAVerdictAndAPastedDigest) {
    Form->edtHash->SetText(EmptyMD5);
    Form->edtHash1->SetText(EmptyMD5);
    Compare();
    // Makes sure there is a verdict to clear. Without it, the check for white below could pass on
    // an edit that was never painted.
    ASSERT_EQ(BackgroundOf(Form->edtHash1), Green);

    HashFile(std::nullopt);
    EXPECT_EQ(Form->edtHash1->Text(), "");
    EXPECT_EQ(Form->edtHash->Text(), "");
    EXPECT_EQ(BackgroundOf(Form->edtHash1), White);
    EXPECT_EQ(TextColorOf(Form->edtHash1), Black);
}

TEST_F(MainWindowCommands, FileDialogHasTheTitleAndOneFilterThatListsEveryFile) {
    std::string Title;
    std::vector<std::string> FilterNames;
    std::vector<std::string> Listed;
    TDialogAnswerer Answerer(IsFileChooser, [&](GtkWindow* AWindow) {
        // Returning false leaves the dialog open and has the answerer try again later, so the
        // title and filters are read only once the chooser has settled.
        if (!ChooserSettled(AWindow)) return false;
        Title = gtk_window_get_title(AWindow);
        // GTK hands over the list but keeps the filters in it, so only the list is freed here.
        GSListPtr Filters(gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(AWindow)));
        for (GSList* Item = Filters.get(); Item; Item = Item->next) {
            GtkFileFilter* Filter = GTK_FILE_FILTER(Item->data);
            FilterNames.emplace_back(gtk_file_filter_get_name(Filter));
            // Names with no dot, a leading dot and an ordinary extension. A filter on the pattern
            // *.* would leave out README and Makefile-like names without a dot.
            for (const char* Name : {"README", "data.bin", ".profile", "Makefile.am"}) {
                GtkFileFilterInfo Info{};
                // Tells GTK which fields of Info are filled in. Both names are given, so the
                // filter can match on either one.
                Info.contains = static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_DISPLAY_NAME |
                                                                GTK_FILE_FILTER_FILENAME);
                Info.display_name = Name;
                Info.filename = Name;
                if (gtk_file_filter_filter(Filter, &Info)) Listed.emplace_back(Name);
            }
        }
        gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_CANCEL);
        return true;
    });
    Form->btnHashFileClick(Form->btnHashFile);
    ASSERT_TRUE(Answerer.Answered());
    EXPECT_EQ(Title, "Seleziona il file dal quale ricavare l'MD5");
    EXPECT_THAT(FilterNames, testing::ElementsAre("Tutti i tipi di files"));
    // Every name appears once and in the order tried, so the single filter let all four through.
    EXPECT_THAT(Listed, testing::ElementsAre("README", "data.bin", ".profile", "Makefile.am"));
}

TEST_F(MainWindowCommands, CancelledPhraseDialogChangesNothing) {
    Form->edtHash->SetText(EmptyMD5);
    Form->edtHash1->SetText("pasted");
    Compare();
    const TEdits Before = Edits();
    const TMD5Digest DigestBefore = LastMD5Digest();
    // Red differs from a fresh window's white, so a cancel that reset the colours would show up in
    // the comparison below.
    ASSERT_EQ(Before.Background, Red);

    HashPhrase(std::nullopt);
    EXPECT_EQ(Edits(), Before);
    EXPECT_EQ(LastMD5Digest(), DigestBefore);
}

TEST_F(MainWindowCommands, PhraseDialogAsksUnderTheProgramsTitleAndOpensEmptyEachTime) {
    std::string Title, Prompt;
    TDialogAnswerer Inspector(IsInputQuery, [&](GtkWindow* AWindow) {
        Title = gtk_window_get_title(AWindow);
        // A button's caption is a GtkLabel too. Skipping labels whose parent is a button leaves
        // the prompt.
        GtkWidget* Label = FindWidget(GTK_WIDGET(AWindow), [](GtkWidget* W) {
            return GTK_IS_LABEL(W) && !GTK_IS_BUTTON(gtk_widget_get_parent(W));
        });
        Prompt = Label ? gtk_label_get_text(GTK_LABEL(Label)) : "";
        gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_CANCEL);
        return true;
    });
    Form->btnHashStringClick(Form->btnHashString);
    ASSERT_TRUE(Inspector.Answered());
    EXPECT_EQ(Title, ProductName);
    EXPECT_EQ(Prompt, "Scrivi la frase da codificare");

    // The returned value is the text the dialog opened with, not the digest. If the dialog
    // remembered its input, the second call would return "prima frase" and the third "seconda
    // frase".
    EXPECT_EQ(HashPhrase("prima frase"), "");
    EXPECT_EQ(HashPhrase("seconda frase"), "");
    EXPECT_EQ(HashPhrase(std::nullopt), "");
}

TEST_F(MainWindowCommands, EmptyPhraseAndEmptyFileGiveTheDigestOfEmptyInput) {
    HashPhrase("");
    EXPECT_EQ(Form->edtHash->Text(), EmptyMD5);

    // The phrase has just left the very text expected next, so it is overwritten to make the file
    // command produce it anew.
    Form->edtHash->SetText("something else");
    HashFile(Folder.Write("empty", ""));
    EXPECT_EQ(Form->edtHash->Text(), EmptyMD5);
}

// The chooser's file name reaches the engine unchanged: names without a dot,
// with blanks, with letters outside ASCII.
TEST_F(MainWindowCommands, FileDigestEqualsMd5sum) {
    std::string Content;
    // 251 is prime and does not divide 7919, so the values run through 0 to 250 in a scattered
    // order (0, 138, 25, ...) and repeat every 251 bytes. Zero bytes and line ends are among them,
    // so treating the file as text would change the digest.
    for (int I = 0; I < 3000; ++I) Content += static_cast<char>((I * 7919) % 251);
    for (const std::string Name : {"data.bin", "README", "spazio e accentò.txt"}) {
        SCOPED_TRACE(Name);
        // The name is added to the content so that the files differ, and a digest left from the
        // file before cannot pass.
        const std::string Path = Folder.Write(Name, Content + Name);
        HashFile(Path);
        EXPECT_EQ(Form->edtHash->Text(), ToolDigest("md5sum", Path));
        EXPECT_EQ(Form->OpenDialog1->FileName(), Path);
    }
}

// A phrase longer than the dialog's edit holds is not hashed in part: the
// user is told, and the window keeps the digest it showed.
TEST_F(MainWindowCommands, PhraseLongerThanTheDialogHoldsIsReportedAndNotHashed) {
    HashPhrase("abc");
    const TEdits Before = Edits();
    const TMD5Digest DigestBefore = LastMD5Digest();
    std::string Report;
    // Two steps in order: the paste that overruns the edit, then the confirmation. The answerer
    // for the report must also be waiting before the click, since the report is expected by the
    // time the click returns.
    TDialogAnswerer Phrase({PasteIntoQuery(std::string(100000, 'x')), ConfirmQuery()});
    TDialogAnswerer Answerer(IsErrorReport, [&](GtkWindow* AWindow) {
        Report = MessageText(AWindow);
        gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_OK);
        return true;
    });
    gtk_button_clicked(GTK_BUTTON(WidgetOf(Form->btnHashString)));
    ASSERT_TRUE(Phrase.Answered());
    ASSERT_TRUE(Answerer.Answered()) << "no report of the cut phrase";
    EXPECT_THAT(Report, testing::HasSubstr("longer than the input field can hold"));
    // Still the digest of "abc": neither the shown text nor the engine's stored digest was
    // replaced by one of the cut phrase.
    EXPECT_EQ(Edits(), Before);
    EXPECT_EQ(LastMD5Digest(), DigestBefore);
}

// Phrases go to the engine as typed: UTF-8, blanks kept, no line end added.
TEST_F(MainWindowCommands, PhraseDigestEqualsMd5sumOfTheSameBytes) {
    // Trimming would spoil the second phrase. The last has 6 characters in 14 bytes, so a length
    // counted in characters would hash too little.
    for (const std::string Phrase : {"abc", " Ciao, è così ", "tab\there", "€ ∑ 日本"}) {
        SCOPED_TRACE(Phrase);
        HashPhrase(Phrase);
        EXPECT_EQ(Form->edtHash->Text(), ToolDigest("md5sum", Folder.Write("phrase", Phrase)));
    }
}

struct TCompareCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* Name;
    std::string Compared;  // edtHash1, pasted by the user
    std::string Digest;    // edtHash
    TRgb Verdict;
};

class CompareVerdicts : public MainWindowCommands,
                        public testing::WithParamInterface<TCompareCase> {};

TEST_P(CompareVerdicts, PaintsTheComparedEditWithWhiteText) {
    const TCompareCase& Case = GetParam();
    Form->edtHash1->SetText(Case.Compared);
    Form->edtHash->SetText(Case.Digest);
    // The first round paints a fresh edit, the second one that already carries the verdict;
    // neither may toggle or lose it.
    for (int Round = 1; Round <= 2; ++Round) {  // twice the same verdict
        SCOPED_TRACE(Round);
        Compare();
        EXPECT_EQ(BackgroundOf(Form->edtHash1), Case.Verdict);
        EXPECT_EQ(TextColorOf(Form->edtHash1), White);
        // Compare changes no text.
        EXPECT_EQ(Form->edtHash1->Text(), Case.Compared);
        EXPECT_EQ(Form->edtHash->Text(), Case.Digest);
    }
}

const std::string SomeMD5 = "900150983CD24FB0D6963F7D28E17F72";

// The verdict is plain equality of the two texts. Two empty edits are therefore equal and green,
// while the right digest in lower case, or with a blank at either end, is red.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareVerdicts,
    testing::Values(TCompareCase{"BothEmpty", "", "", Green},
                    TCompareCase{"NoDigestYet", SomeMD5, "", Red},
                    TCompareCase{"Equal", SomeMD5, SomeMD5, Green},
                    TCompareCase{"LowerCase", "900150983cd24fb0d6963f7d28e17f72", SomeMD5, Red},
                    TCompareCase{"BlankBefore", " " + SomeMD5, SomeMD5, Red},
                    TCompareCase{"BlankAfter", SomeMD5 + " ", SomeMD5, Red},
                    TCompareCase{"OneDigitOff", "900150983CD24FB0D6963F7D28E17F73", SomeMD5, Red}),
    [](const testing::TestParamInfo<TCompareCase>& AInfo) {
        return std::string(AInfo.param.Name);
    });

TEST_F(MainWindowCommands, EditingTheComparedTextGivesTheNewVerdictOnlyAtTheNextCompare) {
    HashPhrase("abc");
    Form->edtHash1->SetText("wrong");
    Compare();
    ASSERT_EQ(BackgroundOf(Form->edtHash1), Red);

    Form->edtHash1->SetText(Form->edtHash->Text());
    // Handles whatever the text change has queued, so that red below means the verdict stayed, not
    // that a repaint was still pending.
    DrainEvents();
    EXPECT_EQ(BackgroundOf(Form->edtHash1), Red) << "a verdict stays until the next compare";
    Compare();
    EXPECT_EQ(BackgroundOf(Form->edtHash1), Green);
}

TEST_F(MainWindowCommands, PhraseDigestAfterACompareLeavesTheVerdict) {
    HashPhrase("abc");
    Form->edtHash1->SetText(Form->edtHash->Text());
    Compare();
    ASSERT_EQ(BackgroundOf(Form->edtHash1), Green);
    const std::string Pasted = Form->edtHash1->Text();

    // The new digest no longer matches the pasted one, yet green stays: the colour speaks of the
    // last compare, not of the texts now shown.
    HashPhrase("abd");
    EXPECT_EQ(Form->edtHash->Text(), ToolDigest("md5sum", Folder.Write("phrase", "abd")));
    EXPECT_EQ(Form->edtHash1->Text(), Pasted);
    EXPECT_EQ(BackgroundOf(Form->edtHash1), Green);
    EXPECT_EQ(TextColorOf(Form->edtHash1), White);
}

TEST_F(MainWindowCommands, SecondMethodGivesSha1TextsUnderTheSameCaptions) {
    Form->rgHashMethod->SetItemIndex(1);
    const TMD5Digest MD5Before = LastMD5Digest();
    const std::string Path =
        Folder.Write("data.txt", "The quick brown fox jumps over the lazy dog");

    HashFile(Path);
    // SHA-1 gives 20 bytes, two hex digits each; an MD5 text would have 32.
    EXPECT_EQ(Form->edtHash->Text().size(), 40u);
    EXPECT_EQ(Form->edtHash->Text(), ToolDigest("sha1sum", Path));

    HashPhrase("abc");
    EXPECT_EQ(Form->edtHash->Text(), ToolDigest("sha1sum", Folder.Write("phrase", "abc")));
    // The stored digest and the shown text must come from the same run, and the MD5 digest must
    // not have been touched by it.
    EXPECT_EQ(BufferToHex(LastSHA1Digest().data(), 20), Form->edtHash->Text());
    EXPECT_EQ(LastMD5Digest(), MD5Before);

    EXPECT_EQ(Form->btnHashFile->Caption(), "MD5 da un file");
    EXPECT_EQ(Form->btnHashString->Caption(), "MD5 da una frase");
    EXPECT_EQ(Form->Button1->Caption(), "Compara MD5");
    EXPECT_EQ(Form->Label1->Caption(), "MD5 hash");
    EXPECT_EQ(Form->Label2->Caption(), "MD5 hash da comparare");
}

TEST_F(MainWindowCommands, NoMethodSelectedRunsTheDialogsThenDoesNothing) {
    HashPhrase("abc");
    const std::string Digest = Form->edtHash->Text();
    // An index of -1 means no selection; the next line makes sure the radio group accepted it.
    Form->rgHashMethod->SetItemIndex(-1);
    ASSERT_EQ(Form->rgHashMethod->ItemIndex(), -1);
    const TMD5Digest MD5Before = LastMD5Digest();
    const TSHA1Digest SHA1Before = LastSHA1Digest();

    // The helper itself checks that the dialog still opened and was answered; only the hashing is
    // left out, so the old digest stays.
    HashPhrase("something new");
    EXPECT_EQ(Form->edtHash->Text(), Digest);

    Form->edtHash1->SetText("pasted");
    // Unlike the phrase command, this one empties both edits, and with no method chosen nothing
    // fills them again.
    HashFile(Folder.Write("data.txt", "data"));
    EXPECT_EQ(Form->edtHash->Text(), "");
    EXPECT_EQ(Form->edtHash1->Text(), "");
    EXPECT_EQ(BackgroundOf(Form->edtHash1), White);
    EXPECT_EQ(LastMD5Digest(), MD5Before);
    EXPECT_EQ(LastSHA1Digest(), SHA1Before);
}

// A file that is gone, or has become a directory or a FIFO, between the
// choice and the opening: the engine refuses it, the exception leaves the
// click handler and the error report shows.
struct TUnreadableCase {
    const char* Name;
    // Puts something else, or nothing, in the place of the file at APath. A plain function pointer
    // is enough because the cases capture nothing.
    void (*Replace)(const std::string& APath);
};

class UnreadableFile : public MainWindowCommands,
                       public testing::WithParamInterface<TUnreadableCase> {};

TEST_P(UnreadableFile, ReportsTheErrorAndLeavesBothEditsEmpty) {
    HashPhrase("abc");  // a digest that must survive
    const TMD5Digest DigestBefore = LastMD5Digest();
    Form->edtHash1->SetText(Form->edtHash->Text());
    Compare();

    const std::string Path = Folder.Write("victim.txt", "soon replaced");
    std::string Title, Text;
    // Must be waiting before HashFile, since the report appears while the helper's click is still
    // being handled.
    TDialogAnswerer Report(IsErrorReport, [&](GtkWindow* AWindow) {
        Title = gtk_window_get_title(AWindow);
        Text = MessageText(AWindow);
        gtk_dialog_response(GTK_DIALOG(AWindow), GTK_RESPONSE_OK);
        return true;
    });
    // The swap happens only after the chooser has accepted an ordinary file, so it is the engine
    // and not the dialog that meets the changed path.
    HashFile(Path, [&] { GetParam().Replace(Path); });
    ASSERT_TRUE(Report.Answered());
    EXPECT_EQ(Title, "app_tests");
    EXPECT_EQ(Text, ErrorReportText("Unable to open file \"" + Path + "\""));
    EXPECT_EQ(Form->edtHash->Text(), "");
    EXPECT_EQ(Form->edtHash1->Text(), "");
    EXPECT_EQ(BackgroundOf(Form->edtHash1), White);
    EXPECT_EQ(TextColorOf(Form->edtHash1), Black);
    // The edits are emptied, but the engine's last digest is still that of "abc": a file that
    // cannot be opened does not disturb it.
    EXPECT_EQ(LastMD5Digest(), DigestBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFile,
                         testing::Values(TUnreadableCase{"Missing",
                                                         [](const std::string& APath) {
                                                             unlink(APath.c_str());
                                                         }},
                                         TUnreadableCase{"Directory",
                                                         [](const std::string& APath) {
                                                             // The file has to go first, as mkdir fails on a name
                                                             // that exists; the same holds for mkfifo below.
                                                             unlink(APath.c_str());
                                                             mkdir(APath.c_str(), 0700);
                                                         }},
                                         TUnreadableCase{"Fifo",
                                                         [](const std::string& APath) {
                                                             unlink(APath.c_str());
                                                             // Opening a FIFO for reading normally waits for a
                                                             // writer, and none comes here, so the engine has to
                                                             // refuse it without waiting. The mode lets the owner
                                                             // read it, so the refusal is about the kind of file,
                                                             // not its permissions.
                                                             mkfifo(APath.c_str(), 0600);
                                                         }}),
                         [](const testing::TestParamInfo<TUnreadableCase>& AInfo) {
                             return std::string(AInfo.param.Name);
                         });

}  // namespace
