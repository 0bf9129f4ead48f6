#pragma once
// Which window takes the user's input, and whether any does: the one object
// that the windows, the application and the widget set's peers ask.
//
// - The main window, the first one the application builds: closing it ends
//   the program.
// - The modal stack: while a window runs modally, the others take no input,
//   and dialogs stand over the innermost modal window.
// - The busy wait (Busy.h): while long work runs, the windows repaint and
//   answer the window manager, but no click or key is handled, also none
//   that reaches the program only after the work.
// - The program's end: once terminated, the event loop returns.
//
// A peer hands every event of its toolkit's to Passes before the toolkit
// handles it, as one of the kinds below; what does not pass is dropped.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TForm;

// What a toolkit event is, as the gate tells them apart.
enum class TEventKind {
    // What keeps a window alive and whole while the program is busy.
    Drawing,        // exposure, damage, a window's new size or visibility
    WindowManager,  // a close request, a ping, a window's state, its properties
    Focus,          // focus in and out, the pointer entering or leaving
    Clipboard,      // selections and their owners
    Settings,       // the desktop's settings (resolution, theme font)
    // The user's input.
    Pointer,  // buttons, motion, scrolling
    Key,      // keys and input methods
    DragAndDrop,
    Touch,
    Other,  // any other kind is taken for input
};

// Input is stamped with the display server's clock in milliseconds, a 32-bit
// count that wraps every 49 days; nothing where the toolkit tells no time
// (an event made up by a program).
using TServerTime = std::uint32_t;

class TInputGate {
public:
    TForm* MainForm() const noexcept { return FMainForm; }
    void SetMainForm(TForm* AForm) noexcept { FMainForm = AForm; }

    void ModalStarted(TForm* AForm);
    void ModalEnded(TForm* AForm) noexcept;
    // The innermost modal window; none when no window runs modally.
    TForm* InnermostModal() const noexcept;
    // A window that is gone leaves every place here.
    void FormDestroyed(TForm* AForm) noexcept;

    // The event loop runs until LoopEnded; Terminate quits it through AQuit.
    void LoopStarted(std::function<void()> AQuit) noexcept { FQuitLoop = std::move(AQuit); }
    void LoopEnded() noexcept { FQuitLoop = nullptr; }
    void Terminate();
    bool Terminated() const noexcept { return FTerminated; }
    // A new start: no main window, nothing modal, not terminated, nothing busy.
    void StartOver() noexcept;

    // The busy wait: from its start to the end of its work, while which no
    // handler runs (Busy), and on until the input given during it has
    // arrived from the display server (BusyEnded, at the server's time
    // AEndedAt, none where the toolkit tells no time), while which input is
    // dropped. Input that was given meanwhile and reaches the program only
    // after that (a window manager that held a click to raise the window
    // first gives it back, stamped with the time it was given) is dropped for
    // a while after. A wait may start while the input of the one before is
    // still on its way; each ends once.
    void BusyStarted() noexcept;
    void WorkEnded() noexcept;
    void BusyEnded(std::optional<TServerTime> AEndedAt) noexcept;
    bool Busy() const noexcept { return FWorking > 0; }

    // Whether an event of AKind, given at AGivenAt, is handled.
    bool Passes(TEventKind AKind, std::optional<TServerTime> AGivenAt) const noexcept;

    // How long after a wait input given during it is still known by its time.
    static constexpr std::chrono::seconds LateInputWindow{60};

private:
    TForm* FMainForm = nullptr;
    std::vector<TForm*> FModalForms;
    std::function<void()> FQuitLoop;
    bool FTerminated = false;
    int FWorking = 0;        // waits whose work runs
    int FInputOnItsWay = 0;  // waits whose input has not arrived
    std::optional<TServerTime> FBusyEndedAt;
    std::chrono::steady_clock::time_point FBusyEndedSeen;
};

extern TInputGate InputGate;
