#pragma once
// What the peer contract's tests ask of a widget set: what its toolkit shows
// of a control, a window or a dialog, read from the toolkit itself, and the
// user's part (a click, an answer to a dialog). The questions are the same
// for every widget set; each answers them from its own toolkit
// (tests/peers/gtk/GtkPeerProbe.cpp, tests/peers/qt6/QtPeerProbe.cpp).
// Every wait has a bound.

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "widgets/Graphics.h"
#include "widgets/Layout.h"
#include "widgets/WidgetSet.h"

namespace probe {

using namespace std::chrono_literals;

// Starts the toolkit for the tests, before the application object does.
void StartToolkit(int& AArgc, char** AArgv);

// Handles the toolkit's pending events until none is left, and until the
// display server has answered what was asked of it.
void Settle();
// Settles until APredicate holds or ATimeout has passed; whether it held.
bool WaitUntil(const std::function<bool()>& APredicate,
               std::chrono::milliseconds ATimeout = 5000ms);

// A control's place in its window's client area and its size, as the
// toolkit has laid it out (the window laid out, not necessarily shown).
TBox PlaceOf(THandle AControl);
// A window's whole size (menu bar and client area) and its client area's.
TSize WindowSizeOf(THandle AWindow);
TSize ClientSizeOf(THandle AWindow);
// Whether the control is shown when its window is.
bool ShownWithItsWindow(THandle AControl);
// Whether the window is shown on the screen.
bool WindowShown(THandle AWindow);

// The text a control shows: a button's, a label's, an edit's, a menu
// item's, a radio group's caption; the title of a window.
std::string TextOf(THandle AControl);
std::string TitleOf(THandle AWindow);
// A radio group's items, in the order Tab and the arrows take them, and the
// one selected (-1: none).
std::vector<std::string> ItemsOf(THandle ARadioGroup);

// The font a control's text is drawn in.
struct TShownFont {
    std::string Family;
    double PixelSize = 0;  // at the desktop's resolution
    bool Bold = false, Italic = false;
};
TShownFont FontOf(THandle AControl);
// The font that a control nobody styled draws in: the theme's.
TShownFont ThemeFont();

struct TRgb {
    int Red = 0, Green = 0, Blue = 0;
    bool operator==(const TRgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& AStream, const TRgb& AColor) {
    return AStream << "rgb(" << AColor.Red << ", " << AColor.Green << ", " << AColor.Blue << ")";
}
inline TRgb RgbOf(TColor AColor) {
    return {RedOf(AColor), GreenOf(AColor), BlueOf(AColor)};
}
// An edit's field and text colours, as drawn.
TRgb FieldColorOf(THandle AEdit);
TRgb TextColorOf(THandle AEdit);
// A label's text colour, as drawn.
TRgb LabelColorOf(THandle ALabel);

// The controls of a window's client area that Tab gives the focus to, in order.
std::vector<THandle> TabChainOf(THandle AWindow);
// The control that has the keyboard focus, if any of AWindow's has.
std::optional<THandle> FocusIn(THandle AWindow);

// Whether the window is modal, and over which window (none: over none).
bool IsModal(THandle AWindow);
std::optional<THandle> ModalOver(THandle AWindow);

// The pointer shape over a window's client area: the busy one while a busy
// wait covers it.
bool ShowsBusyPointer(THandle AWindow);

// A click on a control as the user gives it: through the toolkit's input,
// so that the input gate sees it; true when it could be given.
bool ClickAsUser(THandle AControl);

// A dialog of the widget set's, as it shows.
enum class TDialogKind { OpenFile, InputQuery, ErrorReport };
struct TShownDialog {
    std::string Title;
    // Every text it shows but its buttons' (the prompt, the message).
    std::vector<std::string> Texts;
    // Its buttons' captions, left to right, and the one that Enter presses.
    std::vector<std::string> Buttons;
    std::string DefaultButton;
    // The input dialog's edit; the open-file dialog's filters and the file
    // it has selected (a full path), if any.
    std::string EditText;
    std::vector<std::string> Filters;
    std::string SelectedFile;
    // The window it stands over.
    std::optional<THandle> Over;
};
// How the user answers: the default button (Enter), Cancel, or the frame's
// close; ATyped goes into the input dialog's edit first, or names the file
// that the open-file dialog opens.
enum class TAnswer { Default, Cancel, Close };

// While it lives, runs AStep from the toolkit's loop (a modal window's or
// dialog's own, while the code under test waits in it) every few
// milliseconds, until it returns true. Past ADeadline it dismisses whatever
// dialog is open, so that a test fails rather than hangs.
class TFromLoop {
public:
    explicit TFromLoop(std::function<bool()> AStep, std::chrono::milliseconds ADeadline = 20000ms);
    ~TFromLoop();
    TFromLoop(const TFromLoop&) = delete;
    TFromLoop& operator=(const TFromLoop&) = delete;

    bool Done() const noexcept { return FDone; }

private:
    bool Tick();

    std::function<bool()> FStep;
    std::chrono::steady_clock::time_point FDeadline;
    bool FDone = false;
    void* FTimer = nullptr;  // the widget set's
};

// A step that answers the first dialog of AKind that shows: AOnShown sees
// it as it is shown, then the answer is given.
std::function<bool()> AnswerWhenShown(TDialogKind AKind,
                                      std::function<void(const TShownDialog&)> AOnShown,
                                      TAnswer AAnswer,
                                      std::optional<std::string> ATyped = std::nullopt);

// Each widget set's: a timer of its loop that runs ATick every few
// milliseconds while ATick gives true; the shown dialog of AKind, read, or
// none; its answer, given (false: not yet, to be asked again, as while a
// file chooser takes the file typed); everything open dismissed (whether
// anything was).
void* StartTimer(std::function<bool()> ATick);
void StopTimer(void* ATimer) noexcept;
std::optional<TShownDialog> ShownDialog(TDialogKind AKind);
bool AnswerDialog(TDialogKind AKind, TAnswer AAnswer, const std::optional<std::string>& ATyped);
bool DismissDialogs();

}  // namespace probe
