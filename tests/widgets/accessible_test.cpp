// What a label tells assistive technology, as far as it is the window
// library's: the control it names (FocusControl) and the address it links to
// (LinkAddress), from a description or from code; a named control that goes
// away before its label; and no accessible object made while no accessibility
// implementation is loaded. What AT-SPI then reads is the end-to-end test's.

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/widgets/WidgetSetTestSupport.h"
#include "widgets/Dialogs.h"
#include "widgets/FormLoader.h"
#include "widgets/Forms.h"
#include "widgets/StdCtrls.h"
#include "widgets/gtk/GtkHandles.h"

namespace {

using gtktest::WidgetOf;

class TLabelledForm : public TForm {
public:
    TLabelledForm(TComponent* AOwner, std::string_view ADescription) : TForm(AOwner) {
        static const THandlerTable<TLabelledForm> Handlers{};
        static const TFieldTable<TLabelledForm> Fields{
            {"Label1", &TLabelledForm::Label1}, {"Edit1", &TLabelledForm::Edit1},
            {"Label2", &TLabelledForm::Label2}, {"Edit2", &TLabelledForm::Edit2},
            {"Link1", &TLabelledForm::Link1},
        };
        InitComponentFromText(*this, "TLabelledForm", ADescription, Handlers, Fields);
    }

    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit2 = nullptr;
    TLabel* Link1 = nullptr;
};

// Label1 names an edit written after it, Label2 one written before it.
const char* const Labelled = R"(object F: TLabelledForm
  ClientWidth = 200
  ClientHeight = 100
  object Label1: TLabel
    FocusControl = Edit1
    Caption = "First"
  end
  object Edit1: TEdit
    Top = 20
  end
  object Edit2: TEdit
    Top = 60
  end
  object Label2: TLabel
    Top = 40
    Caption = "Second"
    FocusControl = Edit2
  end
  object Link1: TLabel
    Top = 80
    Caption = "example.org"
    LinkAddress = "https://example.org"
  end
  object Dialog1: TOpenDialog
  end
end
)";

TEST(LabelForAssistiveTechnology, TakesItsControlAndAddressFromTheDescription) {
    TLabelledForm Form(nullptr, Labelled);
    EXPECT_EQ(Form.Label1->FocusControl(), Form.Edit1);
    EXPECT_EQ(Form.Label2->FocusControl(), Form.Edit2);
    EXPECT_EQ(Form.Link1->FocusControl(), nullptr);
    EXPECT_EQ(Form.Link1->LinkAddress(), "https://example.org");
    EXPECT_EQ(Form.Label1->LinkAddress(), "");
    // Nothing else of the labels changes.
    EXPECT_EQ(Form.Label1->Caption(), "First");
    EXPECT_EQ(Form.Edit1->Text(), "");
}

struct TFaultCase {
    const char* Name;
    const char* Setting;  // a line in Label1's block, which is line 3
    const char* Message;
};

class LabelSettingFault : public testing::TestWithParam<TFaultCase> {};

TEST_P(LabelSettingFault, IsReportedWithItsLine) {
    const std::string Description =
        std::string("object F: TLabelledForm\n  object Label1: TLabel\n") + "    " +
        GetParam().Setting + "\n  end\n" + "  object Dialog1: TOpenDialog\n  end\nend\n";
    try {
        TLabelledForm Form(nullptr, Description);
        ADD_FAILURE() << "the description was accepted";
    } catch (const EParserError& E) {
        EXPECT_EQ(E.Message(), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelSettingFault,
    testing::Values(TFaultCase{"ControlThatIsNotThere", "FocusControl = Edit9",
                               "TLabelledForm, line 3: no control Edit9"},
                    TFaultCase{"ComponentThatIsNoControl", "FocusControl = Dialog1",
                               "TLabelledForm, line 3: no control Dialog1"},
                    TFaultCase{"ControlNameAsString", "FocusControl = \"Dialog1\"",
                               "TLabelledForm, line 3: an identifier expected, found a string"},
                    TFaultCase{"AddressAsName", "LinkAddress = example",
                               "TLabelledForm, line 3: a string expected, found an identifier"}),
    [](const testing::TestParamInfo<TFaultCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(LabelForAssistiveTechnology, ForgetsAControlDestroyedBeforeIt) {
    TLabel Label(nullptr);
    auto Named = std::make_unique<TEdit>(nullptr);
    auto Former = std::make_unique<TEdit>(nullptr);
    Label.SetFocusControl(Former.get());
    Label.SetFocusControl(Named.get());
    // The control named before no longer concerns the label.
    Former.reset();
    EXPECT_EQ(Label.FocusControl(), Named.get());
    Named.reset();
    EXPECT_EQ(Label.FocusControl(), nullptr);
}

TEST(LabelForAssistiveTechnology, MayGoBeforeTheControlItNames) {
    auto Edit = std::make_unique<TEdit>(nullptr);
    TLabel Remaining(nullptr);
    Remaining.SetFocusControl(Edit.get());
    {
        TLabel Gone(nullptr);
        Gone.SetFocusControl(Edit.get());
    }
    // The edit tells the label that is left, and not the one that is gone
    // (the sanitizer build sees a call to it).
    Edit.reset();
    EXPECT_EQ(Remaining.FocusControl(), nullptr);
}

TEST(LabelForAssistiveTechnology, MakesNoAccessibleObjectWithoutAnImplementation) {
    // GTK 3's accessibility is built in: every widget has its accessible
    // object, and there is no implementation to be without.
    if (!gtktest::AccessibilityLoadsAsModule())
        GTEST_SKIP() << "the widget set's accessibility is built in, not loaded as a module";
    AtkObjectFactory* Factory =
        atk_registry_get_factory(atk_get_default_registry(), GTK_TYPE_ENTRY);
    if (!ATK_IS_NO_OP_OBJECT_FACTORY(Factory))
        GTEST_SKIP() << "an accessibility implementation is loaded (GTK_MODULES?)";
    // A placeholder would stay with its widget for good, even after the
    // accessibility modules are loaded: GTK keeps a widget's accessible
    // object under this key.
    const GQuark Accessible = g_quark_from_static_string("gtk-accessible-object");
    {
        // That key is GTK's private matter: first shown on a scratch widget
        // to hold what asking for the accessible object makes, so that a key
        // GTK no longer uses fails here instead of finding nothing below.
        const GtkWidgetPtr Scratch = OwnWidget(gtk_entry_new());
        ASSERT_EQ(g_object_get_qdata(G_OBJECT(Scratch.get()), Accessible), nullptr);
        AtkObject* Made = gtk_widget_get_accessible(Scratch.get());
        ASSERT_NE(Made, nullptr);
        ASSERT_EQ(g_object_get_qdata(G_OBJECT(Scratch.get()), Accessible), Made)
            << "GTK keeps the accessible object under another key";
    }
    TLabelledForm Form(nullptr, Labelled);
    Form.Label1->SetCaption("Renamed");
    Form.Link1->SetLinkAddress("https://example.net");
    for (TControl* Control :
         {static_cast<TControl*>(Form.Label1), static_cast<TControl*>(Form.Edit1),
          static_cast<TControl*>(Form.Link1)}) {
        std::vector<GtkWidget*> Widgets{WidgetOf(Control)};
        if (GTK_IS_BIN(WidgetOf(Control)))
            Widgets.push_back(gtk_bin_get_child(GTK_BIN(WidgetOf(Control))));
        for (GtkWidget* Widget : Widgets)
            EXPECT_EQ(g_object_get_qdata(G_OBJECT(Widget), Accessible), nullptr)
                << Control->Name() << ", " << G_OBJECT_TYPE_NAME(Widget);
    }
}

// The relation of one type on an accessible object: its targets.
std::vector<AtkObject*> Targets(AtkObject* AObject, AtkRelationType AType) {
    std::vector<AtkObject*> Found;
    AtkRelationSet* Set = atk_object_ref_relation_set(AObject);
    if (AtkRelation* Relation = atk_relation_set_get_relation_by_type(Set, AType)) {
        GPtrArray* Objects = atk_relation_get_target(Relation);
        for (guint I = 0; I < Objects->len; ++I)
            Found.push_back(ATK_OBJECT(g_ptr_array_index(Objects, I)));
    }
    g_object_unref(Set);
    return Found;
}

AtkObject* AccessibleLabel(TLabel* ALabel) {
    return gtk_widget_get_accessible(gtk_bin_get_child(GTK_BIN(WidgetOf(ALabel))));
}

std::string NameOf(TControl* AControl) {
    const char* Name = atk_object_get_name(gtk_widget_get_accessible(WidgetOf(AControl)));
    return Name ? Name : "(none)";
}

// A desktop that loads the accessibility modules once the windows exist (its
// Gtk/Modules setting, here set as GTK's setting directly): the names,
// relations and addresses are there all the same, and follow the labels as
// they change and go.
TEST(LabelForAssistiveTechnology, TellsModulesLoadedLaterAndFollowsItsLabels) {
    // Where accessibility is built into the toolkit (GTK 3), it is there
    // from the start and nothing loads later; the labels are followed all
    // the same.
    const bool LoadedLater = gtktest::AccessibilityLoadsAsModule();
    AtkRegistry* Registry = atk_get_default_registry();
    if (LoadedLater &&
        !ATK_IS_NO_OP_OBJECT_FACTORY(atk_registry_get_factory(Registry, GTK_TYPE_ENTRY)))
        GTEST_SKIP() << "an accessibility implementation is loaded already (GTK_MODULES?)";
    TLabelledForm Form(nullptr, Labelled);
    if (LoadedLater) {
        g_object_set(gtk_settings_get_default(), "gtk-modules", "gail", nullptr);
        ASSERT_FALSE(
            ATK_IS_NO_OP_OBJECT_FACTORY(atk_registry_get_factory(Registry, GTK_TYPE_ENTRY)))
            << "GAIL did not load (libgail-common)";
    }

    EXPECT_EQ(NameOf(Form.Edit1), "First");
    EXPECT_EQ(NameOf(Form.Edit2), "Second");
    AtkObject* Edit1 = gtk_widget_get_accessible(WidgetOf(Form.Edit1));
    AtkObject* Label1 = AccessibleLabel(Form.Label1);
    EXPECT_EQ(Targets(Edit1, ATK_RELATION_LABELLED_BY), std::vector{Label1});
    EXPECT_EQ(Targets(Label1, ATK_RELATION_LABEL_FOR), std::vector{Edit1});
    EXPECT_STREQ(atk_object_get_description(AccessibleLabel(Form.Link1)), "https://example.org");
    // No underline in the caption: the label has no key.
    EXPECT_EQ(
        gtk_label_get_mnemonic_keyval(GTK_LABEL(gtk_bin_get_child(GTK_BIN(WidgetOf(Form.Label1))))),
        static_cast<guint>(GDK_KEY_VoidSymbol));

    Form.Label1->SetCaption("Renamed");
    EXPECT_EQ(NameOf(Form.Edit1), "Renamed");

    // Edit1 gets a second label, then loses its first: the second names it.
    {
        TLabel Second(nullptr);
        Second.SetCaption("Also");
        Second.SetFocusControl(Form.Edit1);
        EXPECT_EQ(NameOf(Form.Edit1), "Renamed") << "the first label names it";
        Form.Label1->SetFocusControl(nullptr);
        EXPECT_EQ(NameOf(Form.Edit1), "Also");
        EXPECT_TRUE(Targets(Label1, ATK_RELATION_LABEL_FOR).empty());
        EXPECT_EQ(Targets(Edit1, ATK_RELATION_LABELLED_BY), std::vector{AccessibleLabel(&Second)});
    }
    // Its label destroyed, it has no name and no label left.
    EXPECT_EQ(NameOf(Form.Edit1), "");
    EXPECT_TRUE(Targets(Edit1, ATK_RELATION_LABELLED_BY).empty());
}

}  // namespace
