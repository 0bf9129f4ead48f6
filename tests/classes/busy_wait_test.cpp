// RunBusy: while the work runs the windows stay alive but no click handler
// runs and the input gate drops the user's input, also what arrives after
// the wait; a close stops the work, ends the program and raises EAbort; the
// work's own exception reaches the caller.

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <stop_token>

#include "core/Exceptions.h"
#include "core/ThreadStop.h"
#include "tests/classes/DescribedForm.h"
#include "tests/classes/RecordingWidgetSet.h"
#include "widgets/Application.h"
#include "widgets/Busy.h"
#include "widgets/InputGate.h"
#include "widgets/Menus.h"
#include "widgets/StdCtrls.h"

namespace {

using recording::Desktop;
using recording::PeerOf;
using recording::UserDoes;

struct MainWindow {
    static constexpr char Description[] = R"(
object Main: TDescribedForm
  ClientWidth = 200
  ClientHeight = 100
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    object FileMenu: TMenuItem
      Caption = "File"
      object Open: TMenuItem
        Caption = "Apri"
      end
    end
  end
  object Hash: TButton
    Width = 75
    Height = 25
    Caption = "Calcola"
  end
  object Link: TLabel
    Top = 40
    Caption = "Sumvero"
  end
end)";
};

// A shown main window whose button, menu item and label count their clicks.
class BusyWait : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(Main);
        for (TNotifyEvent* Handler :
             {&Main->Find<TButton>("Hash").OnClick, &Main->Find<TMenuItem>("Open").OnClick,
              &Main->Find<TLabel>("Link").OnClick})
            *Handler = [this](TComponent*) { ++Clicks; };
        Main->Show();
    }
    void TearDown() override { Application->DestroyForms(); }

    // The user clicks each of them.
    void ClickEach() {
        PeerOf(Main->Find<TButton>("Hash")).UserClicks();
        PeerOf(Main->Find<TMenuItem>("Open")).UserClicks();
        PeerOf(Main->Find<TLabel>("Link")).UserClicks();
    }

    TFormOf<MainWindow>* Main = nullptr;
    int Clicks = 0;
};

// The work waits until the user's action during it is done.
void AwaitOnTheWorksThread(std::future<void>& ADone) {
    if (ADone.wait_for(recording::NoEventBound) != std::future_status::ready)
        throw std::runtime_error("the user's action during the wait never came");
}

TEST_F(BusyWait, AClickDuringTheWaitRunsNoHandlerAndTheGateDropsInput) {
    std::promise<void> Clicked;
    std::future<void> ClickedSeen = Clicked.get_future();
    UserDoes([&] {
        EXPECT_TRUE(InputGate.Busy());
        EXPECT_FALSE(InputGate.Passes(TEventKind::Pointer, std::nullopt));
        EXPECT_FALSE(InputGate.Passes(TEventKind::Key, std::nullopt));
        EXPECT_TRUE(InputGate.Passes(TEventKind::Drawing, std::nullopt));
        // The windows show that they are busy.
        EXPECT_EQ(Desktop().BusyPeersMade - Desktop().BusyPeersGone, 1);
        ClickEach();
        Clicked.set_value();
    });
    RunBusy([&] { AwaitOnTheWorksThread(ClickedSeen); });
    EXPECT_EQ(Clicks, 0) << "a handler ran during the wait";
    EXPECT_FALSE(InputGate.Busy());
    EXPECT_EQ(Desktop().BusyPeersEnded, 1);
    EXPECT_EQ(Desktop().BusyPeersGone, 1);
    ClickEach();
    EXPECT_EQ(Clicks, 3) << "after the wait every click runs its handler";
}

// The wait's end, at the display server's time, sieves out the input that
// was given during it and reaches the program only later.
TEST_F(BusyWait, InputGivenDuringTheWaitIsDroppedWhenItArrivesAfterIt) {
    Desktop().BusyEndTime = 50'000;
    RunBusy([] {});
    EXPECT_FALSE(InputGate.Passes(TEventKind::Pointer, 50'000));
    EXPECT_TRUE(InputGate.Passes(TEventKind::Pointer, 50'001));
    // A wait whose end tells no time holds nothing back.
    Desktop().BusyEndTime.reset();
    RunBusy([] {});
    EXPECT_TRUE(InputGate.Passes(TEventKind::Pointer, 49'000));
}

// Where the input given during the wait arrives only later, as a Wayland
// compositor answers in its own time: the handlers run again once the work
// is done, while input stays dropped until that input has arrived, also
// that of a wait begun meanwhile.
TEST_F(BusyWait, InputStaysDroppedUntilWhatWasGivenDuringTheWaitHasArrived) {
    Desktop().HoldBusyInput = true;
    Desktop().BusyEndTime = 50'000;
    RunBusy([] {});
    EXPECT_FALSE(InputGate.Busy());
    EXPECT_FALSE(InputGate.Passes(TEventKind::Pointer, 60'000));
    RunBusy([] {});
    ASSERT_EQ(Desktop().HeldBusyInput.size(), 2u);
    const auto Arrive = [] {
        const std::function<void()> Arrived = std::move(Desktop().HeldBusyInput.front());
        Desktop().HeldBusyInput.pop_front();
        Arrived();
    };
    Arrive();
    EXPECT_FALSE(InputGate.Passes(TEventKind::Key, 60'000))
        << "input passed while the second wait's was on its way";
    Arrive();
    EXPECT_FALSE(InputGate.Passes(TEventKind::Key, 50'000));
    EXPECT_TRUE(InputGate.Passes(TEventKind::Key, 60'000));
    ClickEach();
    EXPECT_EQ(Clicks, 3);
}

// The close takes the window off the screen before the work is stopped,
// since a stop that the work ignores ends the process.
TEST_F(BusyWait, ACloseDuringTheWaitStopsTheWorkEndsTheProgramAndRaisesEAbort) {
    UserDoes([&] { PeerOf(*Main).UserCloses(); });
    bool StopSeen = false, ShownAtTheStop = true;
    int FlushesAtTheStop = 0;
    EXPECT_THROW(RunBusy([&] {
                     std::mutex Mutex;
                     std::condition_variable_any Stopped;
                     std::unique_lock Lock(Mutex);
                     Stopped.wait_for(Lock, ThisThreadStop(), recording::NoEventBound,
                                      [] { return false; });
                     StopSeen = ThisThreadStop().stop_requested();
                     FlushesAtTheStop = Desktop().Flushes;
                     ShownAtTheStop = PeerOf(*Main).Visible;
                 }),
                 EAbort);
    EXPECT_TRUE(StopSeen) << "the work was not asked to stop";
    EXPECT_GE(FlushesAtTheStop, 1);
    EXPECT_FALSE(ShownAtTheStop);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(InputGate.Busy());
}

TEST_F(BusyWait, TheWorksExceptionReachesTheCaller) {
    EXPECT_THROW(
        {
            try {
                RunBusy([] { throw EReadError("Unable to read file \"x\""); });
            } catch (const EReadError& E) {
                EXPECT_STREQ(E.what(), "Unable to read file \"x\"");
                throw;
            }
        },
        EReadError);
    EXPECT_THROW(RunBusy([] { throw std::bad_alloc(); }), std::bad_alloc);
    EXPECT_FALSE(InputGate.Busy());
    EXPECT_TRUE(Desktop().ErrorReports.empty()) << "the caller's exception was reported";
}

}  // namespace
