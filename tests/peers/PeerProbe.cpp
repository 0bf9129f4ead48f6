/*
 * Drives a test's step from the toolkit's own loop, so that it can run while the code under test
 * waits in a dialog. A timer calls the step until it succeeds; past the deadline the ticks close
 * dialogs instead.
 */
#include "tests/peers/PeerProbe.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace probe {

TFromLoop::TFromLoop(std::function<bool()> AStep, std::chrono::milliseconds ADeadline)
    : FStep(std::move(AStep)), FDeadline(std::chrono::steady_clock::now() + ADeadline) {
    FTimer = StartTimer([this] { return Tick(); });
}

TFromLoop::~TFromLoop() {
    if (FTimer) StopTimer(FTimer);
}

bool TFromLoop::Tick() {
    const auto Now = std::chrono::steady_clock::now();
    if (Now < FDeadline) {
        if (!FStep()) return true;
        FDone = true;
        // Returning false ends the timer, so the pointer is cleared first and the destructor does
        // not stop it again.
        FTimer = nullptr;
        return false;
    }
    // Past the deadline: whatever is open goes, and the test fails on what
    // it did not see; a dialog that will not go ends the process.
    if (!DismissDialogs()) {
        FTimer = nullptr;
        return false;
    }
    if (Now > FDeadline + 10s) {
        std::fprintf(stderr, "A dialog could not be closed; giving up.\n");
        std::_Exit(1);
    }
    return true;
}

std::function<bool()> AnswerWhenShown(TDialogKind AKind,
                                      std::function<void(const TShownDialog&)> AOnShown,
                                      TAnswer AAnswer, std::optional<std::string> ATyped) {
    // Shared because std::function may copy the step: the copies use one flag, so AOnShown runs
    // once even when the answer takes several ticks.
    auto Seen = std::make_shared<bool>(false);
    return [=] {
        if (!*Seen) {
            const std::optional<TShownDialog> Shown = ShownDialog(AKind);
            if (!Shown) return false;
            if (AOnShown) AOnShown(*Shown);
            *Seen = true;
        }
        return AnswerDialog(AKind, AAnswer, ATyped);
    };
}

}  // namespace probe
