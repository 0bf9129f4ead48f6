// The peer contract: what every widget set shows of what the window
// library's classes tell it, asked the same way of each (PeerProbe.h). A
// window is built from a description, as the program's are, and each
// question is answered by the toolkit itself: places and sizes, texts,
// fonts, colours, what is shown, the tab order, modal windows, the busy
// wait, the error report and the two dialogs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/Exceptions.h"
#include "tests/core/TestFiles.h"
#include "tests/peers/PeerProbe.h"
#include "widgets/Application.h"
#include "widgets/Busy.h"
#include "widgets/Dialogs.h"
#include "widgets/ErrorReport.h"
#include "widgets/Errors.h"
#include "widgets/ExtCtrls.h"
#include "widgets/FormLoader.h"
#include "widgets/Forms.h"
#include "widgets/Menus.h"
#include "widgets/StdCtrls.h"

namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// Every kind of control at a place of its own, with its own texts, fonts
// and colours, a hidden one among them, and a menu.
const char* const Description = R"(
object Window: TProbedForm
  Caption = "Finestra di prova"
  ClientWidth = 320
  ClientHeight = 200
  Position = poDesktopCenter
  Menu = Menu
  object Button: TButton
    Left = 10
    Top = 8
    Width = 120
    Height = 25
    Caption = "Premi qui"
    TabOrder = 2
    OnClick = ButtonClick
  end
  object Edit: TEdit
    Left = 10
    Top = 60
    Width = 200
    Height = 21
    Text = "testo iniziale"
    TabOrder = 0
    Color = clGreen
    Font.Color = clWhite
  end
  object Caption: TLabel
    Left = 12
    Top = 42
    Caption = "Etichetta"
    FocusControl = Edit
  end
  object Bold: TLabel
    Left = 150
    Top = 140
    Caption = "Grassetto"
    ParentFont = False
    Font.Name = "DejaVu Sans"
    Font.Height = 16
    Font.Style = [fsBold]
    Font.Color = clBlue
  end
  object Group: TRadioGroup
    Left = 10
    Top = 90
    Width = 130
    Height = 50
    Caption = " Scelta "
    Items = ("Uno" "Due")
    Columns = 2
    ItemIndex = 1
    TabOrder = 1
  end
  object Hidden: TButton
    Left = 220
    Top = 8
    Width = 80
    Height = 25
    Caption = "Nascosto"
    TabOrder = 3
    Visible = False
  end
  object Menu: TMainMenu
    object FileMenu: TMenuItem
      Caption = "File"
      object Quit: TMenuItem
        Caption = "Esci"
      end
    end
  end
end)";

class TProbedForm : public TForm {
public:
    explicit TProbedForm(TComponent* AOwner, std::string_view ADescription = Description)
        : TForm(AOwner) {
        static const THandlerTable<TProbedForm> Handlers{
            {"ButtonClick", &TProbedForm::ButtonClick}};
        static const TFieldTable<TProbedForm> Fields{};
        InitComponentFromText(*this, "TProbedForm", ADescription, Handlers, Fields);
    }

    template <class T>
    T* Get(const std::string& AName) const {
        auto* Component = dynamic_cast<T*>(FindComponent(AName));
        if (!Component) throw Exception("no " + AName);
        return Component;
    }
    void ButtonClick(TComponent*) { ++Clicks; }

    int Clicks = 0;
};

// The window built as the application's main window, shown; the
// application destroys it when the case ends.
class PeerContract : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(FWindow);
        FWindow->Show();
        ASSERT_TRUE(probe::WaitUntil([&] { return probe::WindowShown(FWindow->Handle()); }));
    }
    void TearDown() override { Application->DestroyForms(); }

    TProbedForm& Window() const { return *FWindow; }
    template <class T>
    THandle HandleOf(const std::string& AName) const {
        return Window().Get<T>(AName)->Handle();
    }

private:
    TProbedForm* FWindow = nullptr;
};

TEST_F(PeerContract, EachControlStandsAtItsPlaceWithItsSize) {
    const struct {
        const char* Name;
        TBox Described;
    } Cases[] = {
        {"Button", {10, 8, 120, 25}},
        {"Edit", {10, 60, 200, 21}},
        {"Group", {10, 90, 130, 50}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TBox Shown = probe::PlaceOf(Window().Get<TControl>(Case.Name)->Handle());
        EXPECT_EQ(Shown.Left, Case.Described.Left);
        EXPECT_EQ(Shown.Top, Case.Described.Top);
        EXPECT_EQ(Shown.Width, Case.Described.Width);
        EXPECT_EQ(Shown.Height, Case.Described.Height);
    }
    // A label sizes itself to its text, from its place.
    const TBox Label = probe::PlaceOf(HandleOf<TLabel>("Caption"));
    EXPECT_EQ(Label.Left, 12);
    EXPECT_EQ(Label.Top, 42);
    EXPECT_GT(Label.Width, 0);
    EXPECT_GT(Label.Height, 0);
}

TEST_F(PeerContract, TheWindowIsItsClientAreaWithTheMenuBarOnTop) {
    const TSize Client = probe::ClientSizeOf(Window().Handle());
    EXPECT_EQ(Client.Width, 320);
    EXPECT_EQ(Client.Height, 200);
    const TSize Whole = probe::WindowSizeOf(Window().Handle());
    EXPECT_EQ(Whole.Width, 320);
    EXPECT_EQ(Whole.Height, 200 + Window().MenuBarShownHeight());
    EXPECT_GE(Window().MenuBarShownHeight(), Window().Scale().Length(TForm::MenuBarHeight));
    EXPECT_EQ(Window().Height(), Whole.Height);
}

TEST_F(PeerContract, MovedAndResizedControlsFollow) {
    TButton* Button = Window().Get<TButton>("Button");
    Button->SetBounds(30, 12, 90, 30);
    probe::Settle();
    const TBox Shown = probe::PlaceOf(Button->Handle());
    EXPECT_EQ(Shown.Left, 30);
    EXPECT_EQ(Shown.Top, 12);
    EXPECT_EQ(Shown.Width, 90);
    EXPECT_EQ(Shown.Height, 30);
}

TEST_F(PeerContract, EveryTextIsShownAsGiven) {
    EXPECT_EQ(probe::TitleOf(Window().Handle()), "Finestra di prova");
    EXPECT_EQ(probe::TextOf(HandleOf<TButton>("Button")), "Premi qui");
    EXPECT_EQ(probe::TextOf(HandleOf<TEdit>("Edit")), "testo iniziale");
    EXPECT_EQ(probe::TextOf(HandleOf<TLabel>("Caption")), "Etichetta");
    EXPECT_EQ(probe::TextOf(HandleOf<TRadioGroup>("Group")), " Scelta ");
    EXPECT_THAT(probe::ItemsOf(HandleOf<TRadioGroup>("Group")), ElementsAre("Uno", "Due"));
    EXPECT_EQ(probe::TextOf(Window().Get<TMenuItem>("FileMenu")->Handle()), "File");
    EXPECT_EQ(probe::TextOf(Window().Get<TMenuItem>("Quit")->Handle()), "Esci");

    // Texts outside ASCII, changed while shown.
    Window().SetCaption("Perché è così");
    Window().Get<TButton>("Button")->SetCaption("Più");
    Window().Get<TEdit>("Edit")->SetText("€ ∑ 日本");
    Window().Get<TLabel>("Caption")->SetCaption("Città");
    probe::Settle();
    EXPECT_EQ(probe::TitleOf(Window().Handle()), "Perché è così");
    EXPECT_EQ(probe::TextOf(HandleOf<TButton>("Button")), "Più");
    EXPECT_EQ(probe::TextOf(HandleOf<TEdit>("Edit")), "€ ∑ 日本");
    EXPECT_EQ(Window().Get<TEdit>("Edit")->Text(), "€ ∑ 日本");
    EXPECT_EQ(probe::TextOf(HandleOf<TLabel>("Caption")), "Città");
}

TEST_F(PeerContract, AControlsOwnFontIsDrawnAndTheOthersKeepTheWindowsFont) {
    const probe::TShownFont Bold = probe::FontOf(HandleOf<TLabel>("Bold"));
    EXPECT_EQ(Bold.Family, "DejaVu Sans");
    EXPECT_NEAR(Bold.PixelSize, 16, 0.01);
    EXPECT_TRUE(Bold.Bold);
    EXPECT_FALSE(Bold.Italic);
    // The window gives no font of its own: its controls draw in the theme's.
    const probe::TShownFont Theme = probe::ThemeFont();
    for (const char* Name : {"Button", "Caption"}) {
        SCOPED_TRACE(Name);
        const probe::TShownFont Shown = probe::FontOf(Window().Get<TControl>(Name)->Handle());
        EXPECT_EQ(Shown.Family, Theme.Family);
        EXPECT_NEAR(Shown.PixelSize, Theme.PixelSize, 0.01);
        EXPECT_FALSE(Shown.Bold);
    }
    // A window's font reaches the controls that take their parent's.
    Window().Font()->SetName("DejaVu Serif");
    Window().Font()->SetHeight(13);
    probe::Settle();
    const probe::TShownFont Parents = probe::FontOf(HandleOf<TButton>("Button"));
    EXPECT_EQ(Parents.Family, "DejaVu Serif");
    EXPECT_NEAR(Parents.PixelSize, 13, 0.01);
    EXPECT_EQ(probe::FontOf(HandleOf<TLabel>("Bold")).Family, "DejaVu Sans");
}

TEST_F(PeerContract, TheVerdictsColoursAreDrawnAndTheThemesComeBack) {
    TEdit* Edit = Window().Get<TEdit>("Edit");
    EXPECT_EQ(probe::FieldColorOf(Edit->Handle()), probe::RgbOf(clGreen));
    EXPECT_EQ(probe::TextColorOf(Edit->Handle()), probe::RgbOf(clWhite));
    EXPECT_EQ(probe::LabelColorOf(HandleOf<TLabel>("Bold")), probe::RgbOf(clBlue));
    const struct {
        TColor Field, Text;
    } Verdicts[] = {{clRed, clWhite}, {clWhite, clBlack}, {clGreen, clWhite}};
    for (const auto& Verdict : Verdicts) {
        Edit->SetColor(Verdict.Field);
        Edit->Font()->SetColor(Verdict.Text);
        probe::Settle();
        EXPECT_EQ(probe::FieldColorOf(Edit->Handle()), probe::RgbOf(Verdict.Field));
        EXPECT_EQ(probe::TextColorOf(Edit->Handle()), probe::RgbOf(Verdict.Text));
    }
    // The theme's colours again: not the verdict's.
    Edit->SetColor(clDefault);
    Edit->Font()->SetColor(clWindowText);
    probe::Settle();
    EXPECT_NE(probe::FieldColorOf(Edit->Handle()), probe::RgbOf(clGreen));
    EXPECT_NE(probe::TextColorOf(Edit->Handle()), probe::RgbOf(clWhite));
}

TEST_F(PeerContract, AHiddenControlStaysHiddenWithItsWindowShown) {
    TButton* Hidden = Window().Get<TButton>("Hidden");
    EXPECT_FALSE(probe::ShownWithItsWindow(Hidden->Handle()));
    EXPECT_TRUE(probe::ShownWithItsWindow(HandleOf<TButton>("Button")));
    Hidden->SetVisible(true);
    probe::Settle();
    EXPECT_TRUE(probe::ShownWithItsWindow(Hidden->Handle()));
    Window().Get<TButton>("Button")->SetVisible(false);
    probe::Settle();
    EXPECT_FALSE(probe::ShownWithItsWindow(HandleOf<TButton>("Button")));
}

TEST_F(PeerContract, TabGoesByTabOrderThroughTheShownControls) {
    EXPECT_THAT(probe::TabChainOf(Window().Handle()),
                ElementsAre(HandleOf<TEdit>("Edit"), HandleOf<TRadioGroup>("Group"),
                            HandleOf<TButton>("Button")));
    Window().Get<TButton>("Hidden")->SetVisible(true);
    Window().Get<TEdit>("Edit")->SetTabOrder(5);
    probe::Settle();
    EXPECT_THAT(probe::TabChainOf(Window().Handle()),
                ElementsAre(HandleOf<TRadioGroup>("Group"), HandleOf<TButton>("Button"),
                            HandleOf<TButton>("Hidden"), HandleOf<TEdit>("Edit")));
}

TEST_F(PeerContract, AClickAsTheUserGivesItRunsTheHandlerOnce) {
    ASSERT_TRUE(probe::ClickAsUser(HandleOf<TButton>("Button")));
    EXPECT_TRUE(probe::WaitUntil([&] { return Window().Clicks > 0; }));
    probe::Settle();
    EXPECT_EQ(Window().Clicks, 1);
}

// A second window shown modally over the main one: modal while it runs, over
// the main window, and neither once closed.
TEST_F(PeerContract, AModalWindowStandsOverTheMainWindowWhileItRuns) {
    auto* Dialog = new TProbedForm(Application, R"(
object Dialog: TProbedForm
  Caption = "Modale"
  ClientWidth = 120
  ClientHeight = 40
  BorderStyle = bsDialog
  Position = poMainFormCenter
end)");
    bool Modal = false;
    std::optional<THandle> Over;
    probe::TFromLoop WhileShown([&] {
        if (!probe::WindowShown(Dialog->Handle())) return false;
        Modal = probe::IsModal(Dialog->Handle());
        Over = probe::ModalOver(Dialog->Handle());
        Dialog->SetModalResult(mrOk);
        return true;
    });
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    ASSERT_TRUE(WhileShown.Done());
    EXPECT_TRUE(Modal);
    EXPECT_EQ(Over, Window().Handle());
    probe::Settle();
    EXPECT_FALSE(probe::WindowShown(Dialog->Handle()));
    EXPECT_FALSE(probe::IsModal(Dialog->Handle()));
}

// While long work runs, the windows show the busy pointer and a click on a
// button runs no handler; after it, a click does again.
TEST_F(PeerContract, ABusyWindowShowsItAndDropsTheUsersClicks) {
    const THandle Button = HandleOf<TButton>("Button");
    std::atomic<bool> Release{false};
    bool BusyPointer = false, Clicked = false;
    probe::TFromLoop WhileBusy([&] {
        if (!InputGate.Busy()) return false;
        BusyPointer = probe::ShowsBusyPointer(Window().Handle());
        Clicked = probe::ClickAsUser(Button);
        Release = true;
        return true;
    });
    RunBusy([&] {
        while (!Release) std::this_thread::sleep_for(1ms);
    });
    ASSERT_TRUE(WhileBusy.Done());
    EXPECT_TRUE(BusyPointer);
    EXPECT_TRUE(Clicked);
    probe::Settle();
    EXPECT_EQ(Window().Clicks, 0) << "a click given while busy was handled";
    EXPECT_FALSE(probe::ShowsBusyPointer(Window().Handle()));
    // The display server stamps input in milliseconds: a click in the very
    // millisecond that the wait ended in counts as given during it.
    std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(probe::ClickAsUser(Button));
    EXPECT_TRUE(probe::WaitUntil([&] { return Window().Clicks == 1; }));
}

// The error report over the main window: the program's title, the message
// with its full stop and the two choices, OK the default; OK goes on.
TEST_F(PeerContract, TheErrorReportShowsTheMessageAndOkGoesOn) {
    probe::TShownDialog Shown;
    probe::TFromLoop Answer(probe::AnswerWhenShown(
        probe::TDialogKind::ErrorReport,
        [&](const probe::TShownDialog& ADialog) { Shown = ADialog; }, probe::TAnswer::Default));
    Application->HandleException(std::make_exception_ptr(Exception("Qualcosa non va")));
    ASSERT_TRUE(Answer.Done());
    EXPECT_EQ(Shown.Title, Application->Title());
    EXPECT_THAT(Shown.Texts, Contains(ErrorReportText("Qualcosa non va")));
    EXPECT_THAT(Shown.Buttons, UnorderedElementsAre("OK", "Cancel"));
    EXPECT_EQ(Shown.DefaultButton, "OK");
    EXPECT_EQ(Shown.Over, Window().Handle());
    EXPECT_TRUE(probe::WindowShown(Window().Handle()));
}

// OK (Enter) gives the edited text; Cancel and the frame's close leave the
// value as it was.
TEST_F(PeerContract, TheInputDialogGivesTheTextOnlyWhenConfirmed) {
    const struct {
        const char* Name;
        probe::TAnswer Answer;
        bool Confirmed;
    } Cases[] = {
        {"Enter", probe::TAnswer::Default, true},
        {"Cancel", probe::TAnswer::Cancel, false},
        {"close", probe::TAnswer::Close, false},
    };
    const std::string Typed = "  due spazi, è così ";
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        probe::TShownDialog Shown;
        probe::TFromLoop Answer(probe::AnswerWhenShown(
            probe::TDialogKind::InputQuery,
            [&](const probe::TShownDialog& ADialog) { Shown = ADialog; }, Case.Answer, Typed));
        std::string Value = "iniziale";
        EXPECT_EQ(InputQuery("Una frase", "Scrivi la frase:", Value), Case.Confirmed);
        ASSERT_TRUE(Answer.Done());
        EXPECT_EQ(Value, Case.Confirmed ? Typed : "iniziale");
        EXPECT_EQ(Shown.Title, "Una frase");
        EXPECT_THAT(Shown.Texts, Contains("Scrivi la frase:"));
        EXPECT_EQ(Shown.EditText, "iniziale");
        EXPECT_THAT(Shown.Buttons, UnorderedElementsAre("OK", "Cancel"));
        EXPECT_EQ(Shown.DefaultButton, "OK");
        EXPECT_EQ(Shown.Over, Window().Handle());
    }
}

// A text longer than the classes' limit is not taken, whatever the
// toolkit's edit holds; one that fits exactly is taken whole.
TEST_F(PeerContract, TheInputDialogTakesNoTextPastTheLimit) {
    const std::string Fits(InputQueryMaxBytes, 'a');
    const std::string TooLong(InputQueryMaxBytes + 1, 'b');
    {
        probe::TFromLoop Answer(probe::AnswerWhenShown(probe::TDialogKind::InputQuery, {},
                                                       probe::TAnswer::Default, Fits));
        std::string Value;
        EXPECT_TRUE(InputQuery("Una frase", "Scrivi:", Value));
        EXPECT_TRUE(Value == Fits) << Value.size() << " bytes given";
    }
    probe::TFromLoop Answer(probe::AnswerWhenShown(probe::TDialogKind::InputQuery, {},
                                                   probe::TAnswer::Default, TooLong));
    std::string Value = "iniziale";
    EXPECT_THROW(InputQuery("Una frase", "Scrivi:", Value), EInvalidOperation);
    EXPECT_EQ(Value, "iniziale");
}

// The open-file dialog: its title and filters, opened on the last file; the
// chosen file's full path on Open, nothing on Cancel.
TEST_F(PeerContract, TheOpenDialogOpensOnTheLastFileAndGivesTheChosenOne) {
    testfiles::TempDir Dir;
    const std::string Last = (Dir.Path() / "ultimo.iso").string();
    const std::string Next = (Dir.Path() / "senza punto").string();
    std::ofstream(Last) << "1";
    std::ofstream(Next) << "2";
    auto* Dialog = new TOpenDialog(&Window());
    Dialog->SetTitle("Scegli un file");
    Dialog->SetFilter("Tutti i tipi di files|*.*|Immagini|*.iso");
    Dialog->SetFileName(Last);

    probe::TShownDialog Shown;
    {
        probe::TFromLoop Answer(probe::AnswerWhenShown(
            probe::TDialogKind::OpenFile,
            [&](const probe::TShownDialog& ADialog) { Shown = ADialog; }, probe::TAnswer::Cancel));
        EXPECT_FALSE(Dialog->Execute());
        ASSERT_TRUE(Answer.Done());
    }
    EXPECT_EQ(Shown.Title, "Scegli un file");
    EXPECT_THAT(Shown.Filters, ElementsAre("Tutti i tipi di files", "Immagini"));
    EXPECT_EQ(Shown.SelectedFile, Last);
    EXPECT_EQ(Shown.Over, Window().Handle());
    EXPECT_EQ(Dialog->FileName(), Last);

    probe::TFromLoop Answer(
        probe::AnswerWhenShown(probe::TDialogKind::OpenFile, {}, probe::TAnswer::Default, Next));
    EXPECT_TRUE(Dialog->Execute());
    ASSERT_TRUE(Answer.Done());
    EXPECT_EQ(Dialog->FileName(), Next);
}

}  // namespace
