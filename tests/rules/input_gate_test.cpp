// The input gate: what a busy window lets through, input given during the
// wait that arrives after it, the modal stack and the program's end.

#include "widgets/InputGate.h"

#include <gtest/gtest.h>

// The gate never looks into a window: in these tests one is only an address.
class TForm {};

namespace {

constexpr TEventKind Kept[] = {TEventKind::Drawing, TEventKind::WindowManager, TEventKind::Focus,
                               TEventKind::Clipboard, TEventKind::Settings};
constexpr TEventKind Input[] = {TEventKind::Pointer, TEventKind::Key, TEventKind::DragAndDrop,
                                TEventKind::Touch, TEventKind::Other};

TEST(InputGate, ABusyWindowKeepsDrawingAndTheWindowManagerButDropsInput) {
    TInputGate Gate;
    Gate.BusyStarted();
    for (const TEventKind Kind : Kept) {
        EXPECT_TRUE(Gate.Passes(Kind, 1000)) << static_cast<int>(Kind);
        EXPECT_TRUE(Gate.Passes(Kind, std::nullopt)) << static_cast<int>(Kind);
    }
    for (const TEventKind Kind : Input) {
        // Also input that a program made up, which tells no time.
        EXPECT_FALSE(Gate.Passes(Kind, 1000)) << static_cast<int>(Kind);
        EXPECT_FALSE(Gate.Passes(Kind, std::nullopt)) << static_cast<int>(Kind);
    }
    Gate.BusyEnded(std::nullopt);
    for (const TEventKind Kind : Input) EXPECT_TRUE(Gate.Passes(Kind, 1000));
}

// After a wait that ended at the server's time AEndedAt, input stamped then
// or before was given during the wait; later input is the user's new input.
TEST(InputGate, InputGivenDuringTheWaitIsDroppedWhenItArrivesAfterIt) {
    const struct {
        const char* Name;
        TServerTime EndedAt, GivenAt;
        bool Passes;
    } Cases[] = {
        {"before the end", 50'000, 49'990, false},
        {"at the end", 50'000, 50'000, false},
        {"after the end", 50'000, 50'001, true},
        // The server's clock wraps every 49 days: a click just after the
        // wrap is new, one just before it old.
        {"after the wrap", 0xFFFF'FFF0u, 0x10, true},
        {"before the wrap", 0x10, 0xFFFF'FFF0u, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TInputGate Gate;
        Gate.BusyStarted();
        Gate.BusyEnded(Case.EndedAt);
        EXPECT_EQ(Gate.Passes(TEventKind::Pointer, Case.GivenAt), Case.Passes);
        EXPECT_EQ(Gate.Passes(TEventKind::Key, Case.GivenAt), Case.Passes);
        EXPECT_TRUE(Gate.Passes(TEventKind::Drawing, Case.GivenAt));
        // Made up by a program: never held back.
        EXPECT_TRUE(Gate.Passes(TEventKind::Pointer, std::nullopt));
    }
}

// Where the input given during a wait arrives only after its work has ended
// (a Wayland compositor answers the round trip in its own time): handlers
// run again at once, input waits for that input, also that of a wait begun
// meanwhile.
TEST(InputGate, AfterTheWorkHandlersRunAndInputWaitsForWhatWasGivenDuringIt) {
    TInputGate Gate;
    Gate.BusyStarted();
    EXPECT_TRUE(Gate.Busy());
    Gate.WorkEnded();
    EXPECT_FALSE(Gate.Busy());
    EXPECT_FALSE(Gate.Passes(TEventKind::Pointer, std::nullopt));
    Gate.BusyStarted();
    Gate.BusyEnded(std::nullopt);  // the first wait's input
    EXPECT_TRUE(Gate.Busy());
    EXPECT_FALSE(Gate.Passes(TEventKind::Key, std::nullopt));
    Gate.WorkEnded();
    EXPECT_FALSE(Gate.Busy());
    EXPECT_FALSE(Gate.Passes(TEventKind::Key, std::nullopt));
    Gate.BusyEnded(std::nullopt);
    EXPECT_TRUE(Gate.Passes(TEventKind::Key, std::nullopt));
    EXPECT_TRUE(Gate.Passes(TEventKind::Pointer, 1000));
}

TEST(InputGate, AWaitWhoseEndTellsNoTimeHoldsNothingBackAfterIt) {
    TInputGate Gate;
    Gate.BusyStarted();
    Gate.BusyEnded(50'000);
    Gate.BusyStarted();
    Gate.BusyEnded(std::nullopt);
    EXPECT_TRUE(Gate.Passes(TEventKind::Pointer, 10));
}

TEST(InputGate, TheInnermostModalWindowIsTheLastStartedThatIsStillModal) {
    TForm Main, About, Nested;
    TInputGate Gate;
    EXPECT_EQ(Gate.InnermostModal(), nullptr);
    Gate.SetMainForm(&Main);
    Gate.ModalStarted(&About);
    Gate.ModalStarted(&Nested);
    EXPECT_EQ(Gate.InnermostModal(), &Nested);
    Gate.ModalEnded(&Nested);
    EXPECT_EQ(Gate.InnermostModal(), &About);
    // A window destroyed while modal leaves the stack and the main window's place.
    Gate.ModalStarted(&Main);
    Gate.FormDestroyed(&Main);
    EXPECT_EQ(Gate.InnermostModal(), &About);
    EXPECT_EQ(Gate.MainForm(), nullptr);
}

TEST(InputGate, TerminateQuitsTheLoopOnlyWhileItRuns) {
    TInputGate Gate;
    int Quits = 0;
    Gate.Terminate();
    EXPECT_TRUE(Gate.Terminated());
    EXPECT_EQ(Quits, 0);

    Gate.StartOver();
    EXPECT_FALSE(Gate.Terminated());
    Gate.LoopStarted([&Quits] { ++Quits; });
    Gate.Terminate();
    EXPECT_EQ(Quits, 1);
    Gate.LoopEnded();
    Gate.Terminate();
    EXPECT_EQ(Quits, 1);
}

TEST(InputGate, StartingOverForgetsTheWindowsTheEndAndTheWait) {
    TForm Main, About;
    TInputGate Gate;
    Gate.SetMainForm(&Main);
    Gate.ModalStarted(&About);
    Gate.Terminate();
    Gate.BusyStarted();
    Gate.StartOver();
    EXPECT_EQ(Gate.MainForm(), nullptr);
    EXPECT_EQ(Gate.InnermostModal(), nullptr);
    EXPECT_FALSE(Gate.Terminated());
    EXPECT_FALSE(Gate.Busy());
    EXPECT_TRUE(Gate.Passes(TEventKind::Key, 1));
}

}  // namespace
