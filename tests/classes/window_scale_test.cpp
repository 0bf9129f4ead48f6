// A window's scale as its peers are told it: each control's peer shows its
// own lengths at the window's scale, also after the desktop's resolution
// changes; every designed length, the menu bar's height too, goes through
// that scale, so that a description stored at 192 ppi gives the window that
// the same design stored at 96 gives.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/classes/DescribedForm.h"
#include "tests/classes/RecordingWidgetSet.h"
#include "tests/rules/Printers.h"
#include "widgets/Menus.h"
#include "widgets/StdCtrls.h"

namespace {

using recording::Desktop;
using recording::PeerOf;

// The design at 96 ppi, or stored at 192 ppi with every length doubled.
std::string Design(int ADesignTimePPI, const char* AScaled = "True") {
    const int K = ADesignTimePPI / 96;
    const auto L = [K](int ALength) { return std::to_string(ALength * K); };
    return "object Form: TDescribedForm\n"
           " Scaled = " +
           std::string(AScaled) + "\n DesignTimePPI = " + std::to_string(ADesignTimePPI) +
           "\n ClientWidth = " + L(200) + "\n ClientHeight = " + L(100) +
           "\n Constraints.MinHeight = " + L(120) +
           "\n Menu = MainMenu1\n"
           " object MainMenu1: TMainMenu\n  object File1: TMenuItem\n   Caption = \"File\"\n"
           "  end\n end\n"
           " object Edit1: TEdit\n  Left = " +
           L(8) + "\n  Top = " + L(10) + "\n  Width = " + L(100) + "\n  Height = " + L(23) +
           "\n end\n"
           " object Label1: TLabel\n  Left = " +
           L(8) + "\n  Top = " + L(40) + "\n  Caption = \"Nome\"\n end\n" +
           " object Ok: TButton\n  Left = " + L(120) + "\n  Top = " + L(61) +
           "\n  Width = " + L(75) + "\n  Height = " + L(25) + "\n  Caption = \"OK\"\n end\nend";
}

// The controls' peers of a window of Design().
std::vector<TControlPeer*> ControlPeers(const TDescribedForm& AForm) {
    return {&AForm.Find<TEdit>("Edit1").Peer(), &AForm.Find<TLabel>("Label1").Peer(),
            &AForm.Find<TButton>("Ok").Peer()};
}

// What the scale told the peers.
std::optional<TScale> ScaleShown(TControlPeer* APeer) {
    if (auto* Edit = dynamic_cast<recording::TRecordingEditPeer*>(APeer)) return Edit->Scale;
    if (auto* Label = dynamic_cast<recording::TRecordingLabelPeer*>(APeer)) return Label->Scale;
    return dynamic_cast<recording::TRecordingButtonPeer&>(*APeer).Scale;
}

TEST(WindowScale, EveryControlsPeerIsToldItsWindowsScale) {
    const struct {
        const char* What;
        std::string Description;
        std::optional<int> Resolution;
        TScale Scale;
    } Cases[] = {
        {"scaled, at the design's resolution", Design(96), std::nullopt, {true, 96, 96}},
        {"scaled, at 144 ppi", Design(96), 144, {true, 96, 144}},
        {"stored at 192 ppi, at 144", Design(192), 144, {true, 192, 144}},
        {"not scaled", Design(96, "False"), 144, {false, 96, 96}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        Desktop().Resolution = Case.Resolution;
        TDescribedForm Form(nullptr, Case.Description);
        EXPECT_EQ(Form.Scale(), Case.Scale);
        for (TControlPeer* Peer : ControlPeers(Form)) EXPECT_EQ(ScaleShown(Peer), Case.Scale);
        // A control that joins later is told it too.
        TButton Later(nullptr);
        Later.SetParent(&Form);
        EXPECT_EQ(PeerOf(Later).Scale, Case.Scale);
        Later.SetParent(nullptr);
    }
}

// What a window of Design() shows, as its peers have it.
struct TShown {
    TSize Client;
    int Height;  // the menu bar's included
    TSizeConstraints Limits;
    int MenuBarHeld;
    std::vector<TSize> Sizes;
    std::vector<std::optional<TPoint>> Places;
    bool operator==(const TShown&) const = default;
};

TShown Shown(const TDescribedForm& AForm) {
    const recording::TRecordingFormPeer& Window = PeerOf(AForm);
    TShown Is{Window.ClientSize,
              AForm.Height(),
              Window.SizeLimits,
              PeerOf(AForm.Find<TMainMenu>("MainMenu1")).HeldHeight,
              {},
              {}};
    for (TControlPeer* Peer : ControlPeers(AForm)) {
        if (auto* Edit = dynamic_cast<recording::TRecordingEditPeer*>(Peer))
            Is.Sizes.push_back(Edit->Size);
        else if (auto* Label = dynamic_cast<recording::TRecordingLabelPeer*>(Peer))
            Is.Sizes.push_back(Label->Size);
        else
            Is.Sizes.push_back(dynamic_cast<recording::TRecordingButtonPeer&>(*Peer).Size);
        Is.Places.push_back(Window.PlaceOf(*Peer));
    }
    return Is;
}

void PrintTo(const TShown& AShown, std::ostream* AStream) {
    *AStream << "client " << testing::PrintToString(AShown.Client) << ", height " << AShown.Height
             << ", limits " << testing::PrintToString(AShown.Limits) << ", menu bar "
             << AShown.MenuBarHeld << ", sizes " << testing::PrintToString(AShown.Sizes)
             << ", places " << testing::PrintToString(AShown.Places);
}

// At 144 ppi a length of 23 is 34.5, which rounds to 35 from either design.
TEST(WindowScale, ADescriptionStoredAt192PpiGivesTheWindowThatTheDesignAt96Gives) {
    for (const int Resolution : {96, 120, 144, 168, 192}) {
        SCOPED_TRACE(Resolution);
        Desktop().Resolution = Resolution;
        TDescribedForm At96(nullptr, Design(96));
        TDescribedForm At192(nullptr, Design(192));
        EXPECT_EQ(Shown(At192), Shown(At96));
    }
    Desktop().Resolution = 144;
    const TShown At144 = Shown(TDescribedForm(nullptr, Design(96)));
    EXPECT_EQ(At144.Client, (TSize{300, 150}));
    EXPECT_EQ(At144.MenuBarHeld, 30);
    EXPECT_EQ(At144.Height, 180);
    EXPECT_EQ(At144.Limits.MinHeight, 180) << "the client area's 150 and the bar's 30";
    EXPECT_EQ(At144.Sizes[0], (TSize{150, 35}));
    EXPECT_EQ(At144.Places[0], (TPoint{12, 15}));
}

// The window follows the desktop at once while shown, else when next shown;
// either way as if it had been built at the new resolution.
TEST(WindowScale, AResolutionChangeScalesTheWindowFromItsDesign) {
    for (const bool ShownMeanwhile : {true, false}) {
        SCOPED_TRACE(ShownMeanwhile ? "shown" : "hidden");
        Desktop().Resolution.reset();
        TDescribedForm Form(nullptr, Design(96));
        Form.SetVisible(ShownMeanwhile);
        const int StylesTaken = PeerOf(Form).StyleChangesTaken;
        // 1.25 then 1.5: no rounding of the first carries into the second.
        for (const int Resolution : {120, 144}) {
            recording::ChangeResolution(Resolution);
            if (!ShownMeanwhile) {
                EXPECT_NE(Form.Scale().PixelsPerInch, Resolution) << "scaled while hidden";
                Form.Show();
                Form.Hide();
            }
        }
        Desktop().Resolution = 144;
        EXPECT_EQ(Shown(Form), Shown(TDescribedForm(nullptr, Design(96))));
        for (TControlPeer* Peer : ControlPeers(Form))
            EXPECT_EQ(ScaleShown(Peer), (TScale{true, 96, 144}));
        // The controls took the new style before the window's size was
        // decided from theirs.
        EXPECT_GT(PeerOf(Form).StyleChangesTaken, StylesTaken);
    }
}

// The menu bar's designed height is a length of the window's: scaled with
// it, and in a scaled window giving way to titles that need more.
TEST(WindowScale, TheMenuBarHoldsItsScaledHeightAndAScaledOneGivesWayToItsTitles) {
    const struct {
        const char* What;
        const char* Scaled;
        int DesignTimePPI;
        std::optional<int> Resolution;
        int TitlesHeight;
        int Held, Shown;
        bool GivesWay;
    } Cases[] = {
        {"scaled, at 96 ppi", "True", 96, std::nullopt, 16, 20, 20, true},
        {"scaled, at 144 ppi", "True", 96, 144, 16, 30, 30, true},
        {"stored at 192 ppi, at 96", "True", 192, std::nullopt, 16, 20, 20, true},
        {"scaled, taller titles", "True", 96, std::nullopt, 26, 20, 26, true},
        {"not scaled, taller titles", "False", 96, 144, 26, 20, 20, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        Desktop().Resolution = Case.Resolution;
        Desktop().MenuTitlesHeight = Case.TitlesHeight;
        TDescribedForm Form(nullptr, Design(Case.DesignTimePPI, Case.Scaled));
        const recording::TRecordingMenuBarPeer& Bar = PeerOf(Form.Find<TMainMenu>("MainMenu1"));
        EXPECT_EQ(Bar.HeldHeight, Case.Held);
        EXPECT_EQ(Bar.GivesWayToTitles, Case.GivesWay);
        EXPECT_EQ(Form.MenuBarShownHeight(), Case.Shown);
        EXPECT_EQ(Form.Height(), Form.ClientHeight() + Case.Shown);
        EXPECT_EQ(PeerOf(Form).SizeLimits.MinHeight,
                  Form.ClientConstraints().MinHeight + Case.Shown);
    }
}

// A larger theme font grows the menu bar's titles: the window grows by as
// much, and its height limits with it.
TEST(WindowScale, ALargerThemeFontGrowsTheMenuBarAndTheWindowByAsMuch) {
    TDescribedForm Form(nullptr, Design(96));
    Form.Show();
    const int Height = Form.Height(), MinHeight = PeerOf(Form).SizeLimits.MinHeight;
    recording::ChangeThemeFont(12, 27);
    EXPECT_EQ(Form.MenuBarShownHeight(), 27);
    EXPECT_EQ(Form.Height(), Height + 7);
    EXPECT_EQ(PeerOf(Form).SizeLimits.MinHeight, MinHeight + 7);
    EXPECT_EQ(PeerOf(Form).ClientSize, (TSize{200, 100})) << "the client area changed";
}

}  // namespace
