// Which label names a control for assistive technology: the first label
// given that still names it, its caption as it is now; none once no label
// is left.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/classes/DescribedForm.h"
#include "tests/classes/RecordingWidgetSet.h"
#include "widgets/StdCtrls.h"

namespace {

using recording::PeerOf;

constexpr char TwoLabelsTwoEdits[] = R"(
object Form: TDescribedForm
  ClientWidth = 300
  ClientHeight = 100
  object First: TLabel
    Caption = "Nome"
  end
  object Second: TLabel
    Caption = "Cognome"
  end
  object Edit1: TEdit
    Top = 20
  end
  object Edit2: TEdit
    Top = 50
  end
end)";

class LabelNames : public testing::Test {
protected:
    TDescribedForm Form{nullptr, TwoLabelsTwoEdits};
    TLabel& First = Form.Find<TLabel>("First");
    TLabel& Second = Form.Find<TLabel>("Second");
    TEdit& Edit1 = Form.Find<TEdit>("Edit1");
    TEdit& Edit2 = Form.Find<TEdit>("Edit2");
};

TEST_F(LabelNames, TheFirstLabelGivenThatStillNamesTheControlNamesIt) {
    const struct {
        const char* What;
        std::function<void()> Do;
        std::string Edit1Name, Edit2Name;
    } Steps[] = {
        {"a first label", [&] { First.SetFocusControl(&Edit1); }, "Nome", ""},
        {"a second label", [&] { Second.SetFocusControl(&Edit1); }, "Nome", ""},
        {"the first label's caption changes", [&] { First.SetCaption("Nome e cognome"); },
         "Nome e cognome", ""},
        {"the second label's caption changes", [&] { Second.SetCaption("Altro"); },
         "Nome e cognome", ""},
        {"the first label names another control", [&] { First.SetFocusControl(&Edit2); }, "Altro",
         "Nome e cognome"},
        {"it names the first again, after the second now", [&] { First.SetFocusControl(&Edit1); },
         "Altro", ""},
        {"the second label names none", [&] { Second.SetFocusControl(nullptr); }, "Nome e cognome",
         ""},
        {"no label is left", [&] { First.SetFocusControl(nullptr); }, "", ""},
    };
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.What);
        Step.Do();
        EXPECT_EQ(PeerOf(Edit1).AccessibleName, Step.Edit1Name);
        EXPECT_EQ(PeerOf(Edit2).AccessibleName, Step.Edit2Name);
    }
}

// Each label tells the toolkit which control it is the label for.
TEST_F(LabelNames, ALabelIsTheLabelForItsControlAlone) {
    First.SetFocusControl(&Edit1);
    Second.SetFocusControl(&Edit1);
    EXPECT_EQ(PeerOf(First).FocusControl, &Edit1.Peer());
    EXPECT_EQ(PeerOf(Second).FocusControl, &Edit1.Peer());
    First.SetFocusControl(&Edit2);
    EXPECT_EQ(PeerOf(First).FocusControl, &Edit2.Peer());
    First.SetFocusControl(&First);  // a label names no label, itself least
    EXPECT_EQ(First.FocusControl(), nullptr);
    EXPECT_EQ(PeerOf(First).FocusControl, nullptr);
    EXPECT_EQ(PeerOf(Edit2).AccessibleName, "");
}

TEST_F(LabelNames, ALabelDestroyedLeavesTheNameToTheNextOne) {
    auto Third = std::make_unique<TLabel>(nullptr);
    Third->SetCaption("Terzo");
    Third->SetFocusControl(&Edit1);
    First.SetFocusControl(&Edit1);
    EXPECT_EQ(PeerOf(Edit1).AccessibleName, "Terzo");
    Third.reset();
    EXPECT_EQ(PeerOf(Edit1).AccessibleName, "Nome");
}

// A control destroyed before its label: the label names nothing from then
// on, and its own later changes and end touch nothing that is gone.
TEST_F(LabelNames, AControlDestroyedIsForgottenByItsLabels) {
    auto Edit = std::make_unique<TEdit>(nullptr);
    First.SetFocusControl(Edit.get());
    Second.SetFocusControl(Edit.get());
    Edit.reset();
    EXPECT_EQ(First.FocusControl(), nullptr);
    EXPECT_EQ(Second.FocusControl(), nullptr);
    EXPECT_EQ(PeerOf(First).FocusControl, nullptr);
    EXPECT_EQ(PeerOf(Second).FocusControl, nullptr);
    First.SetCaption("Nome e cognome");
    First.SetFocusControl(&Edit2);
    EXPECT_EQ(PeerOf(Edit2).AccessibleName, "Nome e cognome");
}

// In a description the labels name their controls in the order written.
TEST(LabelNamesFromADescription, TheLabelWrittenFirstNamesTheControl) {
    TDescribedForm Form(nullptr, R"(
        object Form: TDescribedForm
          object Edit1: TEdit
          end
          object Hint: TLabel
            Caption = "Impronta"
            FocusControl = Edit1
          end
          object Title: TLabel
            Caption = "MD5"
            FocusControl = Edit1
          end
        end)");
    EXPECT_EQ(PeerOf(Form.Find<TEdit>("Edit1")).AccessibleName, "Impronta");
    EXPECT_EQ(PeerOf(Form.Find<TLabel>("Title")).FocusControl, &Form.Find<TEdit>("Edit1").Peer());
}

}  // namespace
