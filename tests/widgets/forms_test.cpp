// Windows: modal showing and its result, closing, placement over the main
// window; and the controls' own behaviour (radio group selection, label
// clicks, edit colours).

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>

#include "tests/widgets/GtkTestSupport.h"
#include "tests/widgets/Placement.h"
#include "widgets/ExtCtrls.h"
#include "widgets/FormLoader.h"
#include "widgets/Forms.h"
#include "widgets/StdCtrls.h"
#include "widgets/gtk/GtkAccessibility.h"

namespace {

using namespace gtktest;

// A window built from a description text, with an OK button.
class TTextForm : public TForm {
public:
    TTextForm(TComponent* AOwner, std::string_view ADescription) : TForm(AOwner) {
        static const THandlerTable<TTextForm> Handlers{{"OkClick", &TTextForm::OkClick}};
        static const TFieldTable<TTextForm> Fields{};
        InitComponentFromText(*this, "TTextForm", ADescription, Handlers, Fields);
    }
    void OkClick(TComponent*) { SetModalResult(mrOk); }
    GtkButton* Ok() const {
        return GTK_BUTTON(gtktest::WidgetOf(dynamic_cast<TButton*>(FindComponent("Ok"))));
    }
};

const char* const DialogDescription = R"(
object Dialog: TTextForm
  Caption = "Dialog"
  ClientWidth = 100
  ClientHeight = 50
  BorderStyle = bsDialog
  Position = poMainFormCenter
  object Ok: TButton
    Width = 60
    Height = 25
    Caption = "OK"
    OnClick = OkClick
  end
end)";

class TMainForm : public TTextForm {
public:
    explicit TMainForm(TComponent* AOwner)
        : TTextForm(AOwner,
                    "object Main: TTextForm\n ClientWidth = 300\n ClientHeight = 200\nend") {}
};

// A main window, shown: the first window the application creates. The
// application destroys it when the test ends.
class ShowModal : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(FMain);
        ASSERT_EQ(Application->MainForm(), FMain);
        FMain->Show();
        // Placed by the window manager: dialogs are centred from its place.
        ASSERT_TRUE(WaitUntil([&] { return IsFramed(WidgetOf(FMain)); }));
    }
    void TearDown() override { Application->DestroyForms(); }

    TForm* Main() const { return FMain; }

private:
    TMainForm* FMain = nullptr;
};

bool IsWindowOf(GtkWindow* AWindow, const TForm& AForm) {
    return GTK_WIDGET(AWindow) == WidgetOf(AForm);
}

TEST_F(ShowModal, FrameCloseGivesCancelAndHidesWithoutDestroying) {
    TTextForm Dialog(nullptr, DialogDescription);
    for (int Opening = 1; Opening <= 2; ++Opening) {
        SCOPED_TRACE(Opening);
        bool Modal = false;
        TDialogAnswerer Closer([&](GtkWindow* W) { return IsWindowOf(W, Dialog); },
                               [&](GtkWindow* W) {
                                   // Once the X server shows it.
                                   if (!(Modal = IsShownModally(Dialog))) return false;
                                   SendDeleteEvent(GTK_WIDGET(W));
                                   return true;
                               });
        EXPECT_EQ(Dialog.ShowModal(), mrCancel);
        ASSERT_TRUE(Closer.Answered());
        EXPECT_TRUE(Modal);
        EXPECT_FALSE(Dialog.Visible());
        EXPECT_FALSE(gtk_widget_get_visible(WidgetOf(Dialog)));
        EXPECT_FALSE(Dialog.Modal());
        EXPECT_FALSE(Application->Terminated());
    }
}

TEST_F(ShowModal, ReturnsTheResultTheWindowSets) {
    TTextForm Dialog(nullptr, DialogDescription);
    const std::vector<std::pair<const char*, std::function<void()>>> Ways{
        {"OK button sets mrOk", [&] { gtk_button_clicked(Dialog.Ok()); }},
        {"Close gives mrCancel", [&] { Dialog.Close(); }},
    };
    const std::vector<TModalResult> Expected{mrOk, mrCancel};
    for (std::size_t I = 0; I < Ways.size(); ++I) {
        SCOPED_TRACE(Ways[I].first);
        TDialogAnswerer Answerer([&](GtkWindow* W) { return IsWindowOf(W, Dialog); },
                                 [&](GtkWindow*) {
                                     Ways[I].second();
                                     return true;
                                 });
        EXPECT_EQ(Dialog.ShowModal(), Expected[I]);
        ASSERT_TRUE(Answerer.Answered());
    }
}

// Centred over the main window with the sizes this library keeps, each time.
TEST_F(ShowModal, MainFormCenterPlacesOverTheMainWindowAtEveryOpening) {
    TTextForm Dialog(nullptr, DialogDescription);
    ASSERT_EQ(Main()->Width(), 300);
    ASSERT_EQ(Main()->Height(), 200);
    ASSERT_EQ(Dialog.Width(), 100);
    ASSERT_EQ(Dialog.Height(), 50);
    const TOffset Centred = MainFormCentreOffset(*Main(), Dialog);
    ASSERT_EQ(Centred, (TOffset{100, 75}));
    for (int Opening = 1; Opening <= 2; ++Opening) {
        SCOPED_TRACE(Opening);
        gint MainLeft = 0, MainTop = 0, Left = -1, Top = -1;
        TDialogAnswerer Closer(
            [&](GtkWindow* W) {
                return IsWindowOf(W, Dialog) && gtk_widget_get_mapped(GTK_WIDGET(W));
            },
            [&](GtkWindow* W) {
                gtk_window_get_position(GTK_WINDOW(WidgetOf(Main())), &MainLeft, &MainTop);
                gtk_window_get_position(W, &Left, &Top);
                // Wait for the window manager to put it there.
                if (Left != MainLeft + Centred.X || Top != MainTop + Centred.Y) return false;
                // Moved by the user: the next opening is centred again.
                gtk_window_move(W, Left + 40, Top + 30);
                EXPECT_TRUE(WaitUntil([&] {
                    gint MovedLeft = 0, MovedTop = 0;
                    gtk_window_get_position(W, &MovedLeft, &MovedTop);
                    return MovedLeft == Left + 40 && MovedTop == Top + 30;
                })) << "the window could not be moved away";
                SendDeleteEvent(GTK_WIDGET(W));
                return true;
            },
            5000ms);
        Dialog.ShowModal();
        EXPECT_TRUE(Closer.Answered()) << "placed at " << Left << "," << Top
                                       << " over the main window at " << MainLeft << "," << MainTop;
    }
}

TEST(Close, HidesAWindowThatIsNeitherMainNorModal) {
    TTextForm Dialog(nullptr, DialogDescription);
    Dialog.Show();
    ASSERT_TRUE(WaitUntil([&] { return gtk_widget_get_mapped(WidgetOf(Dialog)); }));
    Dialog.Close();
    EXPECT_FALSE(Dialog.Visible());
    EXPECT_FALSE(gtk_widget_get_visible(WidgetOf(Dialog)));
    EXPECT_FALSE(Application->Terminated());
}

TEST(DialogFrame, HasAFixedSize) {
    TTextForm Dialog(nullptr, DialogDescription);
    EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(WidgetOf(Dialog))));
    Dialog.Show();
    ASSERT_TRUE(WaitUntil([&] { return gtk_widget_get_mapped(WidgetOf(Dialog)); }));
    GtkAllocation Area;
    gtk_widget_get_allocation(WidgetOf(Dialog), &Area);
    EXPECT_EQ(Area.width, 100);
    EXPECT_EQ(Area.height, 50);
}

const char* const ControlsDescription = R"(
object Controls: TTextForm
  ClientWidth = 300
  ClientHeight = 200
  object Group: TRadioGroup
    Width = 200
    Height = 60
    Items = ("A" "B")
    Columns = 2
    ItemIndex = 0
  end
  object Link: TLabel
    Top = 100
    Caption = "Click me"
    Cursor = crHandPoint
  end
  object Edit: TEdit
    Top = 150
    Width = 200
    Height = 24
  end
end)";

class Controls : public testing::Test {
protected:
    void SetUp() override {
        Form.Show();
        ASSERT_TRUE(WaitUntil([&] { return gtk_widget_get_mapped(WidgetOf(Form)); }));
    }
    template <class T>
    T* Find(const char* AName) {
        return dynamic_cast<T*>(Form.FindComponent(AName));
    }
    TTextForm Form{nullptr, ControlsDescription};
};

TEST_F(Controls, RadioGroupSelectsOneItemOrNone) {
    auto* Group = Find<TRadioGroup>("Group");
    const std::vector<std::pair<int, int>> Cases{{1, 1},  {0, 0},   {-1, -1},
                                                 {2, -1}, {-5, -1}, {1, 1}};
    for (const auto& [Set, Read] : Cases) {
        SCOPED_TRACE(Set);
        Group->SetItemIndex(Set);
        EXPECT_EQ(Group->ItemIndex(), Read);
    }
    // Two columns of equal width: the two items side by side.
    ASSERT_TRUE(WaitUntil([&] {
        std::vector<GtkWidget*> Widgets;
        CollectWidgets(WidgetOf(Group), Widgets);
        return std::count_if(Widgets.begin(), Widgets.end(), [](GtkWidget* W) {
                   return GTK_IS_RADIO_BUTTON(W) && gtk_widget_get_mapped(W);
               }) == 2;
    })) << "the button that stands for no selection is never shown";
    std::vector<GtkAllocation> Buttons;
    std::vector<GtkWidget*> Widgets;
    CollectWidgets(WidgetOf(Group), Widgets);
    for (GtkWidget* Widget : Widgets)
        if (GTK_IS_RADIO_BUTTON(Widget) && gtk_widget_get_mapped(Widget)) {
            GtkAllocation Area;
            gtk_widget_get_allocation(Widget, &Area);
            Buttons.push_back(Area);
        }
    ASSERT_EQ(Buttons.size(), 2u);
    std::sort(Buttons.begin(), Buttons.end(),
              [](const GtkAllocation& A, const GtkAllocation& B) { return A.x < B.x; });
    EXPECT_EQ(Buttons[0].y, Buttons[1].y);
    EXPECT_EQ(Buttons[0].width, Buttons[1].width);
    EXPECT_EQ(Buttons[1].x, Buttons[0].x + Buttons[0].width);

    Group->SetItems({"A", "B", "C"});
    EXPECT_EQ(Group->ItemIndex(), 1) << "new items keep the selection";
}

constexpr const char* ButtonDescription = R"(
object Buttons: TTextForm
  ClientWidth = 200
  ClientHeight = 100
  object Button: TButton
    Width = 100
    Height = 25
    Caption = "Apri"
  end
end)";

// The button's window shown, and the button's accessible; the tests skip
// where no accessibility implementation is loaded (GTK+ 2 in this process).
class ButtonForAssistiveTechnology : public testing::Test {
protected:
    void SetUp() override {
        Form.Show();
        ASSERT_TRUE(WaitUntil([&] { return gtk_widget_get_mapped(WidgetOf(Form)); }));
        Button = dynamic_cast<TButton*>(Form.FindComponent("Button"));
        ASSERT_NE(Button, nullptr);
        Accessible = Accessibility::AccessibleIfLoaded(WidgetOf(Button));
        if (!Accessible)
            GTEST_SKIP() << "no accessibility implementation is loaded in this process";
    }
    TTextForm Form{nullptr, ButtonDescription};
    TButton* Button = nullptr;
    AtkObject* Accessible = nullptr;
};

// AAction's click, done as an assistive technology does it, is answered
// before the click handler runs (AClicks counts its runs), from the event loop.
void ExpectClickedAfterTheAnswer(AtkAction* AAction, const int& AClicks) {
    EXPECT_STREQ(atk_action_get_name(AAction, 0), "click");
    EXPECT_TRUE(atk_action_do_action(AAction, 0));
    EXPECT_EQ(AClicks, 0) << "the click handler ran inside the action's call";
    EXPECT_TRUE(WaitUntil([&] { return AClicks == 1; }));
    DrainEvents();
    EXPECT_EQ(AClicks, 1);
}

// An assistive technology's click on a button (its accessible action) is
// answered before the click handler runs, from the event loop: a handler
// that runs a modal window must not hold the technology's call open. GTK 3
// clicked inside the call, and the first key pressed in the window then
// deadlocked the program.
TEST_F(ButtonForAssistiveTechnology, AClickIsAnsweredBeforeTheHandlerRuns) {
    int Clicks = 0;
    Button->OnClick = [&](TComponent*) { ++Clicks; };
    ASSERT_TRUE(ATK_IS_ACTION(Accessible));
    ExpectClickedAfterTheAnswer(ATK_ACTION(Accessible), Clicks);
}

// A button's accessible tells its caption, and where each character stands
// on the screen: a screen reader reads it by character, and a check sees
// that it is not cut off.
TEST_F(ButtonForAssistiveTechnology, TheCaptionIsToldWithWhereItStands) {
    ASSERT_TRUE(ATK_IS_TEXT(Accessible));
    AtkText* Text = ATK_TEXT(Accessible);
    GCharPtr Caption(atk_text_get_text(Text, 0, -1));
    EXPECT_STREQ(Caption.get(), "Apri");
    EXPECT_EQ(atk_text_get_character_count(Text), 4);
    // Each character's box, and whether it lies inside the button's, once
    // the window is laid out (under load a frame or two after it maps).
    const auto Inside = [&](gint ACharacter) {
        gint ButtonX, ButtonY, ButtonWidth, ButtonHeight, X, Y, Width, Height;
        atk_component_get_extents(ATK_COMPONENT(Accessible), &ButtonX, &ButtonY, &ButtonWidth,
                                  &ButtonHeight, ATK_XY_WINDOW);
        atk_text_get_character_extents(Text, ACharacter, &X, &Y, &Width, &Height, ATK_XY_WINDOW);
        return Width > 0 && Height > 0 && X >= ButtonX && Y >= ButtonY &&
               X + Width <= ButtonX + ButtonWidth && Y + Height <= ButtonY + ButtonHeight;
    };
    EXPECT_TRUE(WaitUntil([&] { return Inside(0) && Inside(1) && Inside(2) && Inside(3); }))
        << "a character's box is empty or lies outside the button's";
}

// A link label offers an assistive technology a click, answered at once and
// carried out from the event loop, as a button's; a plain label offers none.
TEST_F(Controls, ALinkLabelOffersAnAccessibleClick) {
    auto* Link = Find<TLabel>("Link");
    int Clicks = 0;
    Link->OnClick = [&](TComponent*) { ++Clicks; };
    AtkObject* Accessible =
        Accessibility::AccessibleIfLoaded(gtk_bin_get_child(GTK_BIN(WidgetOf(Link))));
    if (!Accessible) GTEST_SKIP() << "no accessibility implementation is loaded in this process";
    const auto Actions = [&] {
        return ATK_IS_ACTION(Accessible) ? atk_action_get_n_actions(ATK_ACTION(Accessible)) : 0;
    };
    EXPECT_EQ(Actions(), 0) << "a label that is no link offers an action";
    Link->SetLinkAddress("https://example.org/");
    ASSERT_EQ(Actions(), 1) << "a link label offers no click";
    ExpectClickedAfterTheAnswer(ATK_ACTION(Accessible), Clicks);
    Link->SetLinkAddress("");
    EXPECT_EQ(Actions(), 0) << "a label that is no longer a link still offers a click";
}

// Press and release of the left button over the label is a click; anything else isn't.
TEST_F(Controls, LabelClickIsLeftPressAndReleaseOverIt) {
    auto* Link = Find<TLabel>("Link");
    int Clicks = 0;
    Link->OnClick = [&](TComponent* Sender) {
        EXPECT_EQ(Sender, Link);
        ++Clicks;
    };
    GtkAllocation Area;
    gtk_widget_get_allocation(WidgetOf(Link), &Area);
    GdkWindow* Input = InputWindowOf(WidgetOf(Link));
    ASSERT_NE(Input, nullptr);
    auto Send = [&](GdkEventType AType, int AButton, int AX) {
        SendButton(Input, AType, AX, LinkClickPoint(*Link).Y, static_cast<guint>(AButton));
        ASSERT_TRUE(WaitUntil(QueuedEventsHandled));
    };
    struct TCase {
        const char* Name;
        int PressButton;  // 0: no press
        int ReleaseButton;
        int ReleaseX;
        int Clicks;
    };
    const int On = LinkClickPoint(*Link).X;
    const std::vector<TCase> Cases{{"left press and release", 1, 1, On, 1},
                                   {"release outside", 1, 1, Area.width + 10, 0},
                                   {"release without press", 0, 1, On, 0},
                                   {"right button", 3, 3, On, 0}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Clicks = 0;
        if (Case.PressButton) Send(GDK_BUTTON_PRESS, Case.PressButton, On);
        Send(GDK_BUTTON_RELEASE, Case.ReleaseButton, Case.ReleaseX);
        EXPECT_EQ(Clicks, Case.Clicks);
    }
}

// Colours are kept as blue, green and red bytes (0x00BBGGRR) and drawn in
// RGB; the theme's colours are no RGB value and give the theme back.
TEST_F(Controls, EditColoursAreSetInRgbAndTheThemeColoursUnsetThem) {
    auto* Edit = Find<TEdit>("Edit");
    auto Base = [&] { return ShownBackground(WidgetOf(Edit)); };
    auto Text = [&] { return ShownTextColor(WidgetOf(Edit)); };
    const TRgb ThemeBase = Base(), ThemeText = Text();

    struct TColorCase {
        const char* Name;
        TColor Color;
        TRgb Shown;
    };
    const std::vector<TColorCase> Cases{
        {"clRed", clRed, {255, 0, 0}},         {"clGreen", clGreen, {0, 128, 0}},
        {"clBlue", clBlue, {0, 0, 255}},       {"link colour", 12615680, {0, 128, 192}},
        {"clWhite", clWhite, {255, 255, 255}}, {"clBlack", clBlack, {0, 0, 0}},
    };
    for (const TColorCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_FALSE(IsThemeColor(Case.Color));
        Edit->SetColor(Case.Color);
        Edit->Font()->SetColor(Case.Color);
        EXPECT_EQ(Base(), Case.Shown);
        EXPECT_EQ(Text(), Case.Shown);
        EXPECT_TRUE(HasOwnBackground(WidgetOf(Edit)));
        EXPECT_TRUE(HasOwnTextColor(WidgetOf(Edit)));
    }

    EXPECT_TRUE(IsThemeColor(clDefault));
    EXPECT_TRUE(IsThemeColor(clWindowText));
    Edit->SetColor(clDefault);
    Edit->Font()->SetColor(clWindowText);
    EXPECT_FALSE(HasOwnBackground(WidgetOf(Edit)));
    EXPECT_FALSE(HasOwnTextColor(WidgetOf(Edit)));
    EXPECT_EQ(Base(), ThemeBase);
    EXPECT_EQ(Text(), ThemeText);
}

}  // namespace
