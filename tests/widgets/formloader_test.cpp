// Windows built from description texts: every kind of component with its
// settings, handlers and members bound by name, and the faults a description
// can have, each reported with the window class and the line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/widgets/GtkTestSupport.h"
#include "widgets/Dialogs.h"
#include "widgets/ExtCtrls.h"
#include "widgets/FormLoader.h"
#include "widgets/Forms.h"
#include "widgets/Menus.h"
#include "widgets/StdCtrls.h"

namespace {

using namespace gtktest;

// Most tests here build a window from a text and compare what the loader made of it, both through
// the class's own properties and through the GTK widgets behind them. This class is the target for
// the full sample: its constructor hands the text to the loader with two tables, one that turns
// handler names into methods and one that turns component names into the pointers below. The tests
// then read those pointers and the log of calls. Further down, smaller window classes serve the
// faulty and the absent descriptions.
class TSampleForm : public TForm {
public:
    // Defined after the two tables, which need the class complete to name its members. The text is
    // a parameter so that a test can pass a cut version of the sample.
    TSampleForm(TComponent* AOwner, std::string_view ADescription);

    // These start null and are set by the loader through SampleFields, matched by component name.
    TButton* Button1 = nullptr;
    TEdit* Edit1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TRadioGroup* Group1 = nullptr;
    TMainMenu* Menu1 = nullptr;
    TMenuItem* Item1 = nullptr;
    TMenuItem* Item2 = nullptr;
    TOpenDialog* Dialog1 = nullptr;

    // Handlers append here in the order they run. The sender's name is part of the entry because
    // Button1 and Label2 share Button1Click, and only the name tells their calls apart.
    std::vector<std::string> Calls;
    void Button1Click(TComponent* Sender) { Calls.push_back("Button1Click " + Sender->Name()); }
    void Item2Click(TComponent* Sender) { Calls.push_back("Item2Click " + Sender->Name()); }
};

const THandlerTable<TSampleForm> SampleHandlers{{"Button1Click", &TSampleForm::Button1Click},
                                                {"Item2Click", &TSampleForm::Item2Click}};
// Each name listed must occur in the description with a component of the member's class, otherwise
// building the window throws EResNotFound. A new member therefore needs both an entry here and an
// object in the sample.
const TFieldTable<TSampleForm> SampleFields{
    {"Button1", &TSampleForm::Button1}, {"Edit1", &TSampleForm::Edit1},
    {"Label1", &TSampleForm::Label1},   {"Label2", &TSampleForm::Label2},
    {"Group1", &TSampleForm::Group1},   {"Menu1", &TSampleForm::Menu1},
    {"Item1", &TSampleForm::Item1},     {"Item2", &TSampleForm::Item2},
    {"Dialog1", &TSampleForm::Dialog1},
};

TSampleForm::TSampleForm(TComponent* AOwner, std::string_view ADescription) : TForm(AOwner) {
    // Runs in the constructor's body, after the members' null initialisers. Binding them any
    // earlier, from the base class's constructor, would be undone by those initialisers.
    InitComponentFromText(*this, "TSampleForm", ADescription, SampleHandlers, SampleFields);
}

// A raw string, so the backslashes in the caption reach the loader as written and it has to
// resolve them itself. Several values are chosen to tell rules apart: the TabOrder numbers differ
// from the order of writing, "Two" and "Three" have no comma between them, and Label2 sets only
// the style of its font. Tests depend on these details, so change them together.
const char* const Sample = R"(# every kind of component
object Sample: TSampleForm
  Caption = "A \"quoted\" \\ caption"
  ClientWidth = 300
  ClientHeight = 150
  Font.Name = "DejaVu Sans"
  Font.Height = 13
  Menu = Menu1          # refers to a component written further down
  object Button1: TButton
    Left = 10
    Top = 20
    Width = 90
    Height = 30
    Caption = "Press_me"
    TabOrder = 1
    OnClick = Button1Click
  end
  object Edit1: TEdit
    Left = 10
    Top = 60
    Width = 200
    Height = 24
    Text = "caffè"
    ReadOnly = True
    Color = clRed
    Font.Color = clWhite
    TabOrder = 0
  end
  object Label1: TLabel
    Left = 220
    Top = 20
    Caption = "inherits"
  end
  object Label2: TLabel
    Left = 220
    Top = 40
    Caption = "own font"
    Cursor = crHandPoint
    Font.Style = [fsBold, fsItalic]
    OnClick = Button1Click
  end
  object Group1: TRadioGroup
    Left = 10
    Top = 90
    Width = 200
    Height = 50
    Caption = " Pick "
    Items = ("One", "Two" "Three")
    Columns = 3
    ItemIndex = 2
    TabOrder = 2
  end
  object Dialog1: TOpenDialog
    Title = "Pick a file"
    Filter = "Text|*.txt|All|*.*"
  end
  object Menu1: TMainMenu
    object Item1: TMenuItem
      Caption = "File"
      object Item2: TMenuItem
        Caption = "Quit"
        OnClick = Item2Click
      end
    end
  end
end
)";

TEST(FormLoader, BuildsEveryKindOfComponentWithItsSettings) {
    TSampleForm Form(nullptr, Sample);
    EXPECT_EQ(Form.Name(), "Sample");
    EXPECT_EQ(Form.Caption(), "A \"quoted\" \\ caption");
    EXPECT_EQ(Form.ClientWidth(), 300);
    // ClientHeight covers only the area below the menu bar. As the window has a menu, its full
    // height is 150 plus the bar.
    EXPECT_EQ(Form.Height(), 150 + TForm::MenuBarHeight);
    EXPECT_EQ(Form.Menu(), Form.Menu1);
    // Five controls, the dialog, the menu and its two items. The form owns them all, even Item2,
    // which is nested two levels deep in the menu.
    EXPECT_EQ(Form.ComponentCount(), 9);
    for (int I = 0; I < Form.ComponentCount(); ++I) EXPECT_EQ(Form.Components(I)->Owner(), &Form);

    // GTK can read an underscore in a label as the mark of a shortcut key; the caption must still
    // come back with it.
    EXPECT_EQ(Form.Button1->Caption(), "Press_me");
    EXPECT_EQ(Form.Button1->Left(), 10);
    EXPECT_EQ(Form.Button1->Top(), 20);
    EXPECT_EQ(Form.Button1->Width(), 90);
    EXPECT_EQ(Form.Button1->Height(), 30);
    EXPECT_EQ(Form.Edit1->Text(), "caffè");
    EXPECT_TRUE(Form.Edit1->ReadOnly());
    EXPECT_EQ(Form.Edit1->Color(), clRed);
    EXPECT_EQ(Form.Edit1->Font()->Color(), clWhite);
    // Three entries although the sample has a comma only after the first: the comma between
    // strings is optional.
    EXPECT_EQ(Form.Group1->Items(), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(Form.Group1->Columns(), 3);
    // Counted from 0, so 2 is "Three", the last entry.
    EXPECT_EQ(Form.Group1->ItemIndex(), 2);
    EXPECT_EQ(Form.Group1->Caption(), " Pick ");
    EXPECT_EQ(Form.Label2->Cursor(), crHandPoint);
    EXPECT_EQ(Form.Dialog1->Title(), "Pick a file");
    EXPECT_EQ(Form.Dialog1->Filter(), "Text|*.txt|All|*.*");
    EXPECT_EQ(Form.Item1->Caption(), "File");
    EXPECT_EQ(Form.Item1->Count(), 1);
    EXPECT_EQ(Form.Item2->Caption(), "Quit");
}

TEST(FormLoader, ControlsStandInTheWindowInCreationOrderAndTabOrder) {
    TSampleForm Form(nullptr, Sample);
    // The order in which the sample writes the controls. The dialog and the menu are absent
    // because they place no widget in the client area.
    std::vector<GtkWidget*> Expected{WidgetOf(Form.Button1), WidgetOf(Form.Edit1),
                                     WidgetOf(Form.Label1), WidgetOf(Form.Label2),
                                     WidgetOf(Form.Group1)};
    std::vector<GtkWidget*> Stacked;
    // The list returned is the caller's to free, hence the GListPtr; the widgets in it still
    // belong to the container.
    GListPtr Children(gtk_container_get_children(GTK_CONTAINER(ClientWidgetOf(Form))));
    for (GList* Item = Children.get(); Item; Item = Item->next)
        Stacked.push_back(GTK_WIDGET(Item->data));
    EXPECT_EQ(Stacked, Expected);

    // Sorted by TabOrder: Edit1 has 0, Button1 1 and Group1 2, though Button1 was created first.
    // The labels take no part.
    EXPECT_EQ(TabOrder(ClientWidgetOf(Form)),
              (std::vector<GtkWidget*>{WidgetOf(Form.Edit1), WidgetOf(Form.Button1),
                                       WidgetOf(Form.Group1)}));

    // Hiding a control takes it out of the keyboard's way.
    Form.Button1->SetVisible(false);
    EXPECT_EQ(TabOrder(ClientWidgetOf(Form)),
              (std::vector<GtkWidget*>{WidgetOf(Form.Edit1), WidgetOf(Form.Group1)}));
}

TEST(FormLoader, EventsCallTheNamedHandlersWithTheirSender) {
    TSampleForm Form(nullptr, Sample);
    gtk_button_clicked(GTK_BUTTON(WidgetOf(Form.Button1)));
    gtk_menu_item_activate(GTK_MENU_ITEM(WidgetOf(Form.Item2)));
    gtk_menu_item_activate(GTK_MENU_ITEM(WidgetOf(Form.Item1)));  // opens its submenu: no click
    Form.Label2->Click();
    // ElementsAre checks number and order too, so an extra entry from Item1 would fail here.
    EXPECT_THAT(Form.Calls, testing::ElementsAre("Button1Click Button1", "Item2Click Item2",
                                                 "Button1Click Label2"));
}

TEST(FormLoader, ControlsTakeTheWindowFontUnlessTheyHaveTheirOwn) {
    TSampleForm Form(nullptr, Sample);
    EXPECT_TRUE(Form.Label1->ParentFont());
    EXPECT_EQ(Form.Label1->Font()->Name(), "DejaVu Sans");
    EXPECT_EQ(Form.Label1->Font()->Height(), 13);
    EXPECT_FALSE(Form.Label2->ParentFont());
    // The style is a set of bits, so bold and italic together are the two values or-ed.
    EXPECT_EQ(Form.Label2->Font()->Style(), static_cast<unsigned>(TFontStyle::fsBold) |
                                                static_cast<unsigned>(TFontStyle::fsItalic));
    // A later change of the window's font reaches only the controls that follow it.
    Form.Font()->SetHeight(20);
    EXPECT_EQ(Form.Label1->Font()->Height(), 20);
    EXPECT_EQ(Form.Button1->Font()->Height(), 20);
    // Label2 has had a font of its own since loading, so it stays at 13 while the window goes to
    // 20.
    EXPECT_EQ(Form.Label2->Font()->Height(), 13);
    // Looks at the widget inside the button, which draws the caption, to prove that the new height
    // reached the screen and not just the Font object.
    const PangoFontPtr Shown = ShownFont(gtk_bin_get_child(GTK_BIN(WidgetOf(Form.Button1))));
    // An assertion that ends the test, because the lines below dereference the pointer.
    ASSERT_NE(Shown, nullptr);
    EXPECT_NEAR(PixelSize(Shown.get()), 20.0, 0.01);
    EXPECT_STREQ(pango_font_description_get_family(Shown.get()), "DejaVu Sans");
}

// A window class with one handler and no members, for descriptions with faults.
class TBareForm : public TForm {
public:
    TBareForm(TComponent* AOwner, std::string_view ADescription) : TForm(AOwner) {
        static const THandlerTable<TBareForm> Handlers{{"Button1Click", &TBareForm::Button1Click}};
        // Empty, so no component is required. A faulty description can then fail only for its own
        // fault and not for a missing member.
        static const TFieldTable<TBareForm> Fields{};
        InitComponentFromText(*this, "TBareForm", ADescription, Handlers, Fields);
    }
    // Needs no body: it exists so that the UnknownEvent case names a valid handler and the event
    // alone is wrong.
    void Button1Click(TComponent*) {}
};

// Name becomes part of the test's name, so it must be unique and made of letters and digits.
// Message is compared whole, including the class and the line, which counts from 1.
struct TFaultCase {
    const char* Name;
    const char* Description;
    const char* Message;
};

class DescriptionFault : public testing::TestWithParam<TFaultCase> {};

TEST_P(DescriptionFault, IsReportedWithClassAndLine) {
    try {
        TBareForm Form(nullptr, GetParam().Description);
        // Without this a description that loads without complaint would pass the test. An
        // exception of another type is not caught below and fails the test as well.
        ADD_FAILURE() << "the description was accepted";
    } catch (const EParserError& E) {
        EXPECT_EQ(E.Message(), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptionFault,
    testing::Values(
        TFaultCase{"UnknownClass", "object F: TBareForm\n  object X: TNope\n  end\nend",
                   "TBareForm, line 2: unknown class TNope"},
        TFaultCase{"UnknownProperty",
                   "object F: TBareForm\n  object B: TButton\n    Colour = clRed\n  end\nend",
                   "TBareForm, line 3: unknown property Colour"},
        TFaultCase{"WrongKindOfValue",
                   "object F: TBareForm\n  object B: TButton\n    Left = \"10\"\n  end\nend",
                   "TBareForm, line 3: an integer expected, found a string"},
        TFaultCase{"NotABoolean",
                   "object F: TBareForm\n  object E: TEdit\n    ReadOnly = Yes\n  end\nend",
                   "TBareForm, line 3: True or False expected, found Yes"},
        TFaultCase{"UnknownColour",
                   "object F: TBareForm\n  object E: TEdit\n    Color = clPink\n  end\nend",
                   "TBareForm, line 3: Unknown colour clPink"},
        TFaultCase{"UnknownHandler",
                   "object F: TBareForm\n  object B: TButton\n    OnClick = B2Click\n  end\nend",
                   "TBareForm, line 3: TBareForm has no handler B2Click"},
        TFaultCase{
            "UnknownEvent",
            "object F: TBareForm\n  object B: TButton\n    OnDblClick = Button1Click\n  end\nend",
            "TBareForm, line 3: unknown event OnDblClick"},
        TFaultCase{"PropertyOfADialogItLacks",
                   "object F: TBareForm\n  object D: TOpenDialog\n    Left = 3\n  end\nend",
                   "TBareForm, line 3: unknown property Left"},
        TFaultCase{"SecondComponentOfAName",
                   "object F: TBareForm\n  object B: TButton\n  end\n  object B: TEdit\n  end\nend",
                   "TBareForm, line 4: a second component named B"},
        TFaultCase{"MenuItemInAButton",
                   "object F: TBareForm\n  object B: TButton\n    object M: TMenuItem\n    end\n  "
                   "end\nend",
                   "TBareForm, line 3: M can't be placed inside this component"},
        TFaultCase{"ButtonInAMenu",
                   "object F: TBareForm\n  object M: TMainMenu\n    object B: TButton\n    end\n  "
                   "end\nend",
                   "TBareForm, line 3: B is not a menu item and can't stand in a menu"},
        TFaultCase{"MenuThatIsNotThere", "object F: TBareForm\n  Menu = Menu9\nend",
                   "TBareForm, line 2: no menu Menu9"},
        TFaultCase{"DescriptionOfAnotherClass", "object F: TOtherForm\nend",
                   "TBareForm, line 1: the description is of TOtherForm, not of TBareForm"},
        TFaultCase{"UnterminatedString", "object F: TBareForm\n  Caption = \"Sumvero\nend",
                   "TBareForm, line 2: unterminated string"},
        TFaultCase{"MissingEnd", "object F: TBareForm\n  object B: TButton\n  end\n",
                   "TBareForm, line 4: end of F missing"},
        TFaultCase{"TextAfterTheEnd", "object F: TBareForm\nend\nobject G: TBareForm\nend",
                   "TBareForm, line 3: text after the final end"},
        TFaultCase{"MissingEquals", "object F: TBareForm\n  Caption \"x\"\nend",
                   "TBareForm, line 2: '=' expected"}),
    [](const testing::TestParamInfo<TFaultCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(FormLoader, MemberMissingFromTheDescriptionIsAnError) {
    // Cuts from the start of Edit1's block up to Label1's, which leaves a well-formed text whose
    // one fault is the absent component. Both search texts must match the sample exactly,
    // indentation included; if the first is not found, erase throws std::out_of_range.
    const std::string WithoutEdit = [] {
        std::string Text = Sample;
        const std::size_t Start = Text.find("  object Edit1: TEdit");
        const std::size_t End = Text.find("  object Label1: TLabel");
        return Text.erase(Start, End - Start);
    }();
    try {
        TSampleForm Form(nullptr, WithoutEdit);
        ADD_FAILURE() << "built without Edit1";
    } catch (const EResNotFound& E) {
        // No line is named, as no single line is at fault: the lack shows only when the members
        // are bound.
        EXPECT_EQ(
            E.Message(),
            "Component Edit1 of TSampleForm missing from its description or of another class");
    }
}

// A window class whose description the program doesn't carry.
class TFormWithoutDescription : public TForm {
public:
    explicit TFormWithoutDescription(TComponent* AOwner) : TForm(AOwner) {
        static const THandlerTable<TFormWithoutDescription> Handlers{};
        static const TFieldTable<TFormWithoutDescription> Fields{};
        // Passes no text, unlike InitComponentFromText: the description is looked up by the class
        // name.
        InitInheritedComponent(*this, "TFormWithoutDescription", Handlers, Fields);
    }
};

// Puts the global switch back after each test. The destructor does it, so it happens even when a
// test fails halfway, and later tests see the value they expect.
class RequireDescription : public testing::Test {
protected:
    ~RequireDescription() override { RequireDerivedFormResource = FSaved; }
    // Read when the fixture is constructed, before the test's body changes the switch.
    bool FSaved = RequireDerivedFormResource;
};

TEST_F(RequireDescription, OnAWindowWithoutDescriptionFailsAtCreation) {
    RequireDerivedFormResource = true;
    // Taken before the attempt, since Application may already own components from elsewhere.
    const int Owned = Application->ComponentCount();
    TFormWithoutDescription* Form = nullptr;
    try {
        Application->CreateForm(Form);
        ADD_FAILURE() << "created without a description";
    } catch (const EResNotFound& E) {
        EXPECT_EQ(E.Message(), "Form resource TFormWithoutDescription not found");
    }
    // A failed creation must leave nothing behind: the caller's pointer stays null and the
    // half-built window is no longer among Application's components.
    EXPECT_EQ(Form, nullptr);
    EXPECT_EQ(Application->ComponentCount(), Owned);
}

TEST_F(RequireDescription, OffGivesAnEmptyWindow) {
    RequireDerivedFormResource = false;
    // With the switch off the missing description is no error, and the constructor returns
    // normally with nothing loaded.
    TFormWithoutDescription Form(nullptr);
    EXPECT_EQ(Form.ComponentCount(), 0);
    EXPECT_EQ(Form.ControlCount(), 0);
}

}  // namespace
