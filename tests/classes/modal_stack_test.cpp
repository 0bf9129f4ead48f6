// Windows shown modally: the result, the modal stack that dialogs stand
// over, where a window opens over the main window, and which close hides a
// window, ends ShowModal or ends the program.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/classes/DescribedForm.h"
#include "tests/classes/RecordingWidgetSet.h"
#include "tests/rules/Printers.h"
#include "widgets/Application.h"
#include "widgets/Dialogs.h"
#include "widgets/Errors.h"
#include "widgets/InputGate.h"
#include "widgets/StdCtrls.h"

namespace {

using recording::Desktop;
using recording::PeerOf;
using recording::UserDoes;

// The main window, with a menu bar of the designed height: 438x205 in all.
struct MainWindow {
    static constexpr char Description[] = R"(
object Main: TDescribedForm
  ClientWidth = 438
  ClientHeight = 185
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    object Help: TMenuItem
      Caption = "Aiuto"
    end
  end
end)";
};

constexpr char DialogDescription[] = R"(
object Dialog: TDescribedForm
  Scaled = True
  ClientWidth = 252
  ClientHeight = 146
  BorderStyle = bsDialog
  Position = poMainFormCenter
  object Ok: TButton
    Width = 75
    Height = 25
    Caption = "OK"
  end
end)";

// A main window, shown at (100, 50) on the screen, and a dialog whose OK
// button sets its modal result.
class ShowModal : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(Main);
        Main->Show();
        PeerOf(*Main).ScreenPlace = {100, 50};
        Ok.OnClick = [this](TComponent*) { Dialog.SetModalResult(mrOk); };
    }
    void TearDown() override { Application->DestroyForms(); }

    TFormOf<MainWindow>* Main = nullptr;
    TDescribedForm Dialog{nullptr, DialogDescription};
    TButton& Ok = Dialog.Find<TButton>("Ok");
};

TEST_F(ShowModal, ReturnsTheResultThatEndsItAndHidesTheWindowAgain) {
    const struct {
        const char* What;
        std::function<void(TDescribedForm&)> End;
        TModalResult Result;
    } Cases[] = {
        {"OK sets its result",
         [](TDescribedForm& ADialog) { PeerOf(ADialog.Find<TButton>("Ok")).UserClicks(); }, mrOk},
        {"the frame's close", [](TDescribedForm& ADialog) { PeerOf(ADialog).UserCloses(); },
         mrCancel},
        {"Close", [](TDescribedForm& ADialog) { ADialog.Close(); }, mrCancel},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        UserDoes([&] {
            EXPECT_TRUE(Dialog.Modal());
            EXPECT_EQ(InputGate.InnermostModal(), &Dialog);
            // Shown, in front, and modal over the main window.
            EXPECT_TRUE(PeerOf(Dialog).Visible);
            EXPECT_EQ(PeerOf(Dialog).Presentations, 1);
            EXPECT_TRUE(PeerOf(Dialog).Modal);
            EXPECT_EQ(PeerOf(Dialog).ModalOwner, &Main->FormPeer());
            Case.End(Dialog);
        });
        PeerOf(Dialog).Presentations = 0;
        EXPECT_EQ(Dialog.ShowModal(), Case.Result);
        EXPECT_EQ(Dialog.ModalResult(), Case.Result);
        EXPECT_FALSE(Dialog.Modal());
        EXPECT_FALSE(Dialog.Visible());
        EXPECT_FALSE(PeerOf(Dialog).Visible);
        EXPECT_FALSE(PeerOf(Dialog).Modal);
        EXPECT_EQ(InputGate.InnermostModal(), nullptr);
        EXPECT_FALSE(Application->Terminated());
    }
}

TEST_F(ShowModal, AWindowAlreadyShownModallyCannotBeShownModallyAgain) {
    UserDoes([&] {
        EXPECT_THROW(Dialog.ShowModal(), EInvalidOperation);
        EXPECT_TRUE(Dialog.Modal());
        EXPECT_EQ(InputGate.InnermostModal(), &Dialog);
        Dialog.Close();
    });
    EXPECT_EQ(Dialog.ShowModal(), mrCancel);
}

// Opens each dialog and the error report, each answered, and gives the
// windows they stood over.
std::vector<TFormPeer*> OpenEach() {
    Desktop().OpenDialogs.clear();
    Desktop().InputQueries.clear();
    Desktop().ErrorReports.clear();
    TOpenDialog OpenDialog(nullptr);
    Desktop().OpenDialogAnswers.push_back(std::nullopt);
    OpenDialog.Execute();
    std::string Value;
    Desktop().InputQueryAnswers.push_back(std::nullopt);
    InputQuery("Sumvero", "Frase:", Value);
    Desktop().ErrorReportAnswers.push_back(true);
    Application->HandleException(std::make_exception_ptr(Exception("Boom")));
    return {recording::Last(Desktop().OpenDialogs).Parent,
            recording::Last(Desktop().InputQueries).Parent,
            recording::Last(Desktop().ErrorReports).Parent};
}

std::vector<TFormPeer*> Over(const TForm* AForm) {
    return std::vector<TFormPeer*>(3, AForm ? &AForm->FormPeer() : nullptr);
}

TEST_F(ShowModal, WithNoModalWindowDialogsStandOverTheMainWindowWhileItIsShown) {
    EXPECT_EQ(OpenEach(), Over(Main));
    Main->Hide();
    EXPECT_EQ(OpenEach(), Over(nullptr));
}

// Every dialog and the error report stand over the innermost modal window,
// and over the main window once none is left.
TEST_F(ShowModal, DialogsStandOverTheInnermostModalWindow) {
    TDescribedForm Nested(nullptr, DialogDescription);
    UserDoes([&] {
        EXPECT_EQ(OpenEach(), Over(&Dialog));
        EXPECT_EQ(Nested.ShowModal(), mrCancel);
        EXPECT_EQ(InputGate.InnermostModal(), &Dialog);
        EXPECT_EQ(OpenEach(), Over(&Dialog)) << "once the nested window is closed";
    });
    UserDoes([&] {
        EXPECT_EQ(InputGate.InnermostModal(), &Nested);
        EXPECT_EQ(OpenEach(), Over(&Nested));
    });
    UserDoes([&] { PeerOf(Nested).UserCloses(); });
    UserDoes([&] { PeerOf(Dialog).UserCloses(); });
    EXPECT_EQ(OpenEach(), Over(Main)) << "before any modal window";
    EXPECT_EQ(Dialog.ShowModal(), mrCancel);
    EXPECT_EQ(OpenEach(), Over(Main)) << "once no modal window is left";
}

// Centred over the main window from the sizes that the window library
// keeps (the main window's menu bar included), at each opening, wherever
// the main window is by then; not kept on the screen.
TEST_F(ShowModal, OpensWhereItsPositionSaysAtEveryOpening) {
    const struct {
        const char* What;
        TPosition Position;
        bool MainShown;
        TPoint MainPlace;
        std::optional<int> Resolution;
        std::optional<TPoint> OpenedAt;
        int CentredOpenings;
    } Cases[] = {
        {"over the main window", TPosition::poMainFormCenter, true, {100, 50}, {}, {{193, 79}}, 0},
        {"over the main window moved",
         TPosition::poMainFormCenter,
         true,
         {300, 200},
         {},
         {{393, 229}},
         0},
        {"past the screen's corner",
         TPosition::poMainFormCenter,
         true,
         {-200, -30},
         {},
         {{-107, -1}},
         0},
        // 504x292 now: placed by its size at the desktop's resolution of now.
        {"at twice the resolution",
         TPosition::poMainFormCenter,
         true,
         {100, 50},
         192,
         {{67, 7}},
         0},
        {"over a hidden main window", TPosition::poMainFormCenter, false, {100, 50}, {}, {}, 1},
        {"on the desktop's centre", TPosition::poDesktopCenter, true, {100, 50}, {}, {}, 1},
        {"where it was designed", TPosition::poDesigned, true, {100, 50}, {}, {}, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        Desktop().Resolution = Case.Resolution;
        Main->SetVisible(Case.MainShown);
        PeerOf(*Main).ScreenPlace = Case.MainPlace;
        Dialog.SetPosition(Case.Position);
        PeerOf(Dialog).OpenedAt.reset();
        PeerOf(Dialog).CentredOpenings = 0;
        UserDoes([&] { Dialog.Close(); });
        Dialog.ShowModal();
        EXPECT_EQ(PeerOf(Dialog).OpenedAt, Case.OpenedAt);
        EXPECT_EQ(PeerOf(Dialog).CentredOpenings, Case.CentredOpenings);
    }
}

TEST(Close, HidesAWindowThatIsNeitherMainNorModalAndTheMainOneEndsTheProgram) {
    TFormOf<MainWindow>* Main = nullptr;
    Application->CreateForm(Main);
    TDescribedForm Other(nullptr, DialogDescription);
    Other.Show();
    UserDoes([&] {
        EXPECT_TRUE(PeerOf(*Main).Visible) << "Run shows the main window";
        PeerOf(Other).UserCloses();
        EXPECT_FALSE(PeerOf(Other).Visible);
        EXPECT_FALSE(Application->Terminated());
    });
    UserDoes([&] { PeerOf(*Main).UserCloses(); });
    // Returns once the main window is closed.
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(PeerOf(*Main).Visible);
}

}  // namespace
