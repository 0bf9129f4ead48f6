#include "widgets/InputGate.h"

#include <algorithm>

TInputGate InputGate;

void TInputGate::ModalStarted(TForm* AForm) {
    FModalForms.push_back(AForm);
}

void TInputGate::ModalEnded(TForm* AForm) noexcept {
    std::erase(FModalForms, AForm);
}

TForm* TInputGate::InnermostModal() const noexcept {
    return FModalForms.empty() ? nullptr : FModalForms.back();
}

void TInputGate::FormDestroyed(TForm* AForm) noexcept {
    std::erase(FModalForms, AForm);
    if (FMainForm == AForm) FMainForm = nullptr;
}

void TInputGate::Terminate() {
    FTerminated = true;
    if (FQuitLoop) FQuitLoop();
}

void TInputGate::StartOver() noexcept {
    FMainForm = nullptr;
    FModalForms.clear();
    FTerminated = false;
    FWorking = FInputOnItsWay = 0;
    FBusyEndedAt.reset();
}

void TInputGate::BusyStarted() noexcept {
    ++FWorking;
    ++FInputOnItsWay;
    FBusyEndedAt.reset();
}

void TInputGate::WorkEnded() noexcept {
    if (FWorking > 0) --FWorking;
}

void TInputGate::BusyEnded(std::optional<TServerTime> AEndedAt) noexcept {
    if (FInputOnItsWay > 0) --FInputOnItsWay;
    FBusyEndedAt = AEndedAt;
    FBusyEndedSeen = std::chrono::steady_clock::now();
}

namespace {

bool IsInput(TEventKind AKind) noexcept {
    switch (AKind) {
        case TEventKind::Drawing:
        case TEventKind::WindowManager:
        case TEventKind::Focus:
        case TEventKind::Clipboard:
        case TEventKind::Settings:
            return false;
        case TEventKind::Pointer:
        case TEventKind::Key:
        case TEventKind::DragAndDrop:
        case TEventKind::Touch:
        case TEventKind::Other:
            return true;
    }
    return true;
}

}  // namespace

bool TInputGate::Passes(TEventKind AKind, std::optional<TServerTime> AGivenAt) const noexcept {
    if (!IsInput(AKind)) return true;
    if (FInputOnItsWay > 0) return false;
    // Input held back during the wait: known by its time for a while, so
    // that the clock's wrap never makes a fresh click look old. An event
    // that tells no time was made up by a program and is never held back.
    if (!FBusyEndedAt || !AGivenAt ||
        std::chrono::steady_clock::now() - FBusyEndedSeen >= LateInputWindow)
        return true;
    return static_cast<std::int32_t>(*AGivenAt - *FBusyEndedAt) > 0;
}
