// The font fit, as the classes run it through their peers: each text is
// drawn in its font as asked where it fits the room its window hands it,
// else at the largest size that fits (the peer tells which do), else as
// asked; the font itself stays as asked. A label's room is its column; a
// button's its own size, in windows that are scaled.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/classes/DescribedForm.h"
#include "tests/classes/RecordingWidgetSet.h"
#include "tests/rules/Printers.h"
#include "widgets/StdCtrls.h"

namespace {

using recording::Desktop;
using recording::PeerOf;

// The label's column ends at the edit, 80 px on: its 10 characters fit at
// 8 points there (RecordedTextFits), while the theme's font asks for 9.
constexpr char LabelBesideAnEdit[] = R"(
object Form: TDescribedForm
  Scaled = True
  ClientWidth = 200
  ClientHeight = 100
  object Caption1: TLabel
    Left = 8
    Top = 8
    Height = 15
    Caption = "0123456789"
  end
  object Edit1: TEdit
    Left = 88
    Top = 4
    Width = 100
    Height = 23
  end
end)";

void ExpectShownAt(const TTextSize& AShown, const TTextSize& AExpected) {
    EXPECT_EQ(AShown.Pixels, AExpected.Pixels);
    EXPECT_NEAR(AShown.Size, AExpected.Size, 1e-9);
}

TEST(FontFit, ALabelTakesTheLargestSizeThatFitsItsColumnAsTheWindowChanges) {
    TDescribedForm Form(nullptr, LabelBesideAnEdit);
    TLabel& Label = Form.Find<TLabel>("Caption1");
    TEdit& Edit = Form.Find<TEdit>("Edit1");
    const auto MoveEditTo = [&Edit](int ALeft) {
        Edit.SetBounds(ALeft, Edit.Top(), Edit.Width(), Edit.Height());
    };
    const struct {
        const char* What;
        std::function<void()> Do;
        TTextSize Shown;
    } Steps[] = {
        {"as built", [] {}, {8, false}},
        {"the edit moved away: it fits as asked", [&] { MoveEditTo(108); }, {9, false}},
        {"the edit moved closer", [&] { MoveEditTo(83); }, {7.5, false}},
        {"the edit hidden: the column reaches the window's edge",
         [&] { Edit.SetVisible(false); },
         {9, false}},
        {"the edit shown again, too close for any readable size",
         [&] {
             Edit.SetVisible(true);
             MoveEditTo(58);
         },
         {9, false}},
        {"a shorter caption", [&] { Label.SetCaption("0123456"); }, {7.1, false}},
        {"a font of its own in pixels, too small to read there",
         [&] { Label.Font()->SetHeight(10); },
         {10, true}},
        {"more room for that font", [&] { MoveEditTo(72); }, {9.1, true}},
    };
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.What);
        Step.Do();
        ASSERT_TRUE(PeerOf(Label).ShownTextSize);
        ExpectShownAt(*PeerOf(Label).ShownTextSize, Step.Shown);
    }
    EXPECT_EQ(Label.Font()->Height(), 10) << "the font asked for changed";
}

// An edit's text takes no room of its window's: nothing is fitted.
TEST(FontFit, AnEditsTextIsNeverFitted) {
    TDescribedForm Form(nullptr, LabelBesideAnEdit);
    const TEdit& Edit = Form.Find<TEdit>("Edit1");
    EXPECT_TRUE(PeerOf(Edit).RoomsAsked.empty());
    EXPECT_FALSE(PeerOf(Edit).ShownTextSize);
}

TEST(FontFit, AButtonsCaptionFitsItsOwnSizeInAScaledWindowOnly) {
    const struct {
        const char* What;
        const char* Scaled;
        std::optional<int> Resolution;
        TTextSize Shown;
        bool Asked;  // whether the peer was asked about a room
    } Cases[] = {
        {"scaled", "True", std::nullopt, {8, false}, true},
        // 84x38 at 144 ppi.
        {"scaled, at 144 ppi", "True", 144, {9, false}, true},
        {"not scaled", "False", std::nullopt, {9, false}, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        Desktop().Resolution = Case.Resolution;
        // Its 7 characters fit 56 px at 8 points.
        TDescribedForm Form(nullptr, std::string(R"(
            object Form: TDescribedForm
              Scaled = )") + Case.Scaled +
                                         R"(
              ClientWidth = 200
              ClientHeight = 100
              object Hash: TButton
                Width = 56
                Height = 25
                Caption = "Calcola"
              end
            end)");
        const TButton& Hash = Form.Find<TButton>("Hash");
        ASSERT_TRUE(PeerOf(Hash).ShownTextSize);
        ExpectShownAt(*PeerOf(Hash).ShownTextSize, Case.Shown);
        EXPECT_EQ(!PeerOf(Hash).RoomsAsked.empty(), Case.Asked);
        for (const TSize& Room : PeerOf(Hash).RoomsAsked)
            EXPECT_EQ(Room, (TSize{Hash.Width(), Hash.Height()}));
    }
}

// A scaled window fits its texts again in the theme's new font.
TEST(FontFit, ALargerThemeFontIsFittedAgain) {
    TDescribedForm Form(nullptr, LabelBesideAnEdit);
    TEdit& Edit = Form.Find<TEdit>("Edit1");
    Edit.SetBounds(108, Edit.Top(), Edit.Width(), Edit.Height());
    Form.Show();
    const TLabel& Label = Form.Find<TLabel>("Caption1");
    ExpectShownAt(PeerOf(Label).ShownTextSize.value(), {9, false});
    recording::ChangeThemeFont(11, Desktop().MenuTitlesHeight);
    ExpectShownAt(PeerOf(Label).ShownTextSize.value(), {10, false});
    recording::ChangeThemeFont(8, Desktop().MenuTitlesHeight);
    ExpectShownAt(PeerOf(Label).ShownTextSize.value(), {8, false});
}

}  // namespace
