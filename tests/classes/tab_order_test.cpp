// The tab order that a window hands its peer: the visible controls that
// take the focus, by TabOrder, those of one TabOrder in creation order;
// handed again whenever one of those changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/classes/DescribedForm.h"
#include "tests/classes/RecordingWidgetSet.h"
#include "widgets/ExtCtrls.h"
#include "widgets/StdCtrls.h"

namespace {

using recording::PeerOf;

// The description writes the controls out of tab order, so creation order alone cannot pass:
// Compare is created before Phrase but has TabOrder 2 against 0. Method and Hash share TabOrder 1
// to test the tie, while Hint, the hidden Method and Quit without its TabStop start outside the
// chain.
TEST(TabOrder, TheWindowHandsItsPeerTheChainAgainAtEveryChange) {
    TDescribedForm Form(nullptr, R"(
        object Form: TDescribedForm
          object Hint: TLabel
            Caption = "Frase"
          end
          object Compare: TEdit
            TabOrder = 2
          end
          object Phrase: TEdit
            TabOrder = 0
          end
          object Method: TRadioGroup
            TabOrder = 1
            Visible = False
          end
          object Hash: TButton
            TabOrder = 1
          end
          object Quit: TButton
            TabOrder = 3
            TabStop = False
          end
        end)");
    const auto Chain = [&] {
        std::vector<std::string> Names;
        // The peer's list sets the order of the names; the inner loop only finds whose peer each
        // one is, by address, so the order of Controls does not matter.
        for (const TControlPeer* Peer : PeerOf(Form).TabOrder)
            for (int I = 0; I < Form.ControlCount(); ++I)
                if (&Form.Controls(I)->Peer() == Peer) Names.push_back(Form.Controls(I)->Name());
        return Names;
    };
    using TNames = std::vector<std::string>;
    // The steps build on one another in a single form: Quit, let in by the third, is still
    // expected in the fourth, where Phrase goes from 0 to 5 and so passes Quit's 3. Moving or
    // removing a step changes the chains expected after it.
    const struct {
        const char* What;
        std::function<void()> Do;
        TNames Chain;
    } Steps[] = {
        {"as built", [] {}, TNames{"Phrase", "Hash", "Compare"}},
        {"a hidden control shown, created before one of its TabOrder",
         [&] { Form.Find<TRadioGroup>("Method").SetVisible(true); },
         TNames{"Phrase", "Method", "Hash", "Compare"}},
        {"a control that takes the focus now", [&] { Form.Find<TButton>("Quit").SetTabStop(true); },
         TNames{"Phrase", "Method", "Hash", "Compare", "Quit"}},
        {"a control's TabOrder changed", [&] { Form.Find<TEdit>("Phrase").SetTabOrder(5); },
         TNames{"Method", "Hash", "Compare", "Quit", "Phrase"}},
        {"a control hidden", [&] { Form.Find<TButton>("Hash").SetVisible(false); },
         TNames{"Method", "Compare", "Quit", "Phrase"}},
    };
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.What);
        Step.Do();
        // Read straight after the change, with nothing run in between, so the setter itself must
        // have led to the new chain.
        EXPECT_EQ(Chain(), Step.Chain);
    }
}

}  // namespace
