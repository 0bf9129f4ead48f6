#pragma once
// The widget-set interface: all that the window library's classes ask of a
// toolkit. Each kind of control reaches its toolkit control through a peer,
// a small interface of its own (create, bounds, text, font, colour, visible,
// focus); the windows' modal loops, the dialogs and the desktop's settings
// are the widget set's services. The classes hold their state and rules;
// the peers only show them. One widget set is built in (SUMVERO_WIDGETSET):
// GTK+ 2 or GTK 3, whose peers live in widgets/gtk/ with each version's
// differences in widgets/gtk2/ and widgets/gtk3/.
//
// Peers report what the user did through their On... functions, which run
// inside the toolkit's event handling; whatever they throw goes to the
// application's error report, never back into the toolkit (AtCallbackEdge).

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/FileFilters.h"
#include "widgets/Graphics.h"
#include "widgets/InputGate.h"
#include "widgets/Layout.h"
#include "widgets/Pictures.h"
#include "widgets/Scale.h"

// The callback edge. Every callback that a peer gives its toolkit (a
// signal's handler, an event filter, an idle or timeout function, a virtual
// function of a toolkit's class) does its work through AtCallbackEdge:
// whatever the work throws goes to the application's error report, which
// ReportCallbackException hands it to, and the toolkit gets AOnError back
// from a callback that returns a value. A C++ exception never unwinds
// through a toolkit's frames.
void ReportCallbackException(std::exception_ptr AException) noexcept;

template <class TWork>
void AtCallbackEdge(TWork&& AWork) noexcept {
    try {
        std::forward<TWork>(AWork)();
    } catch (...) {
        ReportCallbackException(std::current_exception());
    }
}

template <class TWork, class TResult>
TResult AtCallbackEdge(TWork&& AWork, TResult AOnError) noexcept {
    try {
        return std::forward<TWork>(AWork)();
    } catch (...) {
        ReportCallbackException(std::current_exception());
    }
    return AOnError;
}

// The toolkit's own control, for what must reach it directly (tests that
// read what the toolkit shows): opaque to the window library.
using THandle = struct TToolkitHandle*;

class TControlPeer {
public:
    virtual ~TControlPeer() = default;

    virtual THandle Handle() const noexcept = 0;
    // The size the control takes; with AAutoSize the size its content asks.
    virtual void SetSize(TSize ASize, bool AAutoSize) = 0;
    virtual void SetVisible(bool AVisible) = 0;
    virtual void SetCursor(TCursor ACursor) = 0;
    // The font and its colour, on the control and every part of it (a
    // button's caption, a frame's caption, radio buttons).
    virtual void ShowFont(const TFont& AFont) = 0;
    // A text that would not fit the room its window hands it is drawn
    // smaller (FittedTextSize). The control's text is drawn in its font as
    // asked again, and that size given; none for a control whose text takes
    // no room of its window's (an edit's).
    virtual std::optional<TTextSize> ShowAskedTextSize() = 0;
    // Whether the text, drawn at ASize, fits ARoom inside whatever the
    // control draws around it (a button's frame and padding).
    virtual bool TextFitsAt(TTextSize ASize, TSize ARoom) = 0;
    virtual void ShowTextSize(TTextSize ASize) = 0;
    // The scale of the control's window: a length of the peer's own (a
    // padding), designed at DefaultDesignTimePPI, is shown at it.
    virtual void ShowScale(const TScale& AScale) = 0;
    // The name assistive technology knows the control by, whenever the
    // toolkit's accessibility is loaded (at start or later).
    virtual void SetAccessibleName(const std::string& AName) = 0;
};

// A control that holds others: each at its place in the client area.
class TWinControlPeer : public TControlPeer {
public:
    virtual void AddChild(TControlPeer& AChild, TPoint APlace) = 0;
    virtual void MoveChild(TControlPeer& AChild, TPoint APlace) = 0;
    virtual void RemoveChild(TControlPeer& AChild) noexcept = 0;
    // Tab and Shift+Tab move through these, in this order.
    virtual void SetTabOrder(const std::vector<TControlPeer*>& AChain) = 0;
    // The toolkit's container of the client area.
    virtual THandle ClientHandle() const noexcept = 0;
};

class TMenuBarPeer;

// A top-level window: a menu bar on top, the client area below it.
class TFormPeer : public TWinControlPeer {
public:
    virtual void SetCaption(const std::string& ACaption) = 0;
    virtual void SetClientSize(TSize ASize) = 0;
    virtual void SetMenu(TMenuBarPeer* AMenu) = 0;
    // The whole window's limits, as the window manager is told them.
    virtual void SetSizeLimits(const TSizeConstraints& ALimits) = 0;
    virtual void SetPosition(TPosition APosition) = 0;
    virtual void SetBorderStyle(TFormBorderStyle ABorderStyle) = 0;
    // Modal over AOwner (none: over no window), or not modal.
    virtual void SetModal(bool AModal, TFormPeer* AOwner) = 0;
    // Shown, raised and given the focus.
    virtual void Present() = 0;
    // The window's place on the screen, as the toolkit keeps it.
    virtual TPoint Place() const = 0;
    // The place to open at, as placed by the user: window managers move a
    // window that its program placed to keep it on the screen, but leave
    // one that the user placed where it was asked to open. The window opens
    // there even after the user moved it since.
    virtual void OpenAt(TPoint APlace) = 0;
    // Opens centred on the screen, at every showing.
    virtual void OpenCentred() = 0;
    // The desktop's resolution or theme font changed: the controls take the
    // new style at once, so that their sizes can be read.
    virtual void TakeStyleChanges() = 0;

    // The window manager's close (the frame's button, its key).
    std::function<void()> OnCloseQuery;
    // The desktop's resolution changed; its theme font changed.
    std::function<void()> OnResolutionChanged;
    std::function<void()> OnThemeFontChanged;
};

class TButtonPeer : public TControlPeer {
public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& ACaption) = 0;
    std::function<void()> OnClick;
};

class TEditPeer : public TControlPeer {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& AText) = 0;
    virtual void SetReadOnly(bool AReadOnly) = 0;
    // The field's background and text colours; a theme colour leaves the theme's.
    virtual void ShowColors(TColor ABackground, TColor AText) = 0;
};

class TLabelPeer : public TControlPeer {
public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& ACaption) = 0;
    // For assistive technology: the label is the label for AControl (none:
    // for no control), which is labelled by it.
    virtual void SetFocusControl(TControlPeer* AControl) = 0;
    // The web address the label opens when clicked, told to assistive
    // technology, which may click it too; "" for a plain label.
    virtual void SetLinkAddress(const std::string& AAddress) = 0;
    // The left button pressed and released over the label, or an assistive
    // technology's click on a link.
    std::function<void()> OnClick;
};

class TRadioGroupPeer : public TControlPeer {
public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& ACaption) = 0;
    // One radio button per item, in AColumns columns of equal width, filled
    // column by column; none selected.
    virtual void SetItems(const std::vector<std::string>& AItems, int AColumns) = 0;
    virtual int ItemIndex() const = 0;  // -1: none
    virtual void SetItemIndex(int AIndex) = 0;
};

class TImagePeer : public TControlPeer {
public:
    // APicture drawn at ASize from the control's top-left corner; none: nothing.
    virtual void ShowPicture(const TPicture* APicture, TSize ASize) = 0;
};

class TMenuItemPeer {
public:
    virtual ~TMenuItemPeer() = default;
    virtual THandle Handle() const noexcept = 0;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& ACaption) = 0;
    // Adds AItem at the end of this item's submenu.
    virtual void Add(TMenuItemPeer& AItem) = 0;
    // Chosen; an item with a submenu only opens it.
    std::function<void()> OnClick;
};

class TMenuBarPeer {
public:
    virtual ~TMenuBarPeer() = default;
    virtual THandle Handle() const noexcept = 0;
    virtual void Add(TMenuItemPeer& AItem) = 0;
    // The bar keeps AHeight while its titles fit in it; with
    // AGiveWayToTitles, titles that need more get what they need.
    virtual void HoldHeight(int AHeight, bool AGiveWayToTitles) = 0;
    // The height the bar takes in its window.
    virtual int ShownHeight() const = 0;
};

// While it lives, long work runs and the windows stay alive: they repaint
// and answer the window manager and show a busy pointer; the input gate
// (InputGate.h) drops what the user gives meanwhile.
class TBusyPeer {
public:
    virtual ~TBusyPeer() = default;
    // The work is done: the input still on its way from the display server
    // is brought in (and dropped, since the gate still holds it). AArrived
    // gets the display server's time at the end, by which input that comes
    // later is known to be older (none where the server tells no time), once
    // that input has arrived: before End returns where the server answers
    // at once (an X server), later from the event loop where the peer must
    // not wait for it there (a Wayland compositor); the loop runs on.
    virtual void End(std::function<void(std::optional<TServerTime>)> AArrived) noexcept = 0;
};

namespace WidgetSet {

// Starts the toolkit on the desktop's display; throws Exception when there
// is none. AProgramName names the program to the desktop.
void Initialize(const std::string& AProgramName);
bool Initialized() noexcept;
// The icon of every window that has none of its own: one picture per size.
void SetDefaultIcon(const std::vector<TPicture>& APictures);

// The resolution in pixels per inch that the desktop asks windows to be
// laid out for, counted in the pixels that the windows' lengths are given
// in (the toolkit's own pixels, where the toolkit scales by a whole factor
// of its own); none when the desktop asks for none.
std::optional<int> DesktopResolution();

// The event loop: Run until Quit; HandleMessage waits for the next event (or
// a WakeUp) and handles it. WakeUp may be called from any thread.
void Run();
void Quit();
void HandleMessage();
void WakeUp() noexcept;
// Flush: what the windows were asked to do (a window hidden) reaches the
// screen now, before the program goes on.
void Flush();

std::unique_ptr<TFormPeer> NewFormPeer();
std::unique_ptr<TButtonPeer> NewButtonPeer();
std::unique_ptr<TEditPeer> NewEditPeer();
std::unique_ptr<TLabelPeer> NewLabelPeer();
std::unique_ptr<TRadioGroupPeer> NewRadioGroupPeer();
std::unique_ptr<TImagePeer> NewImagePeer();
std::unique_ptr<TMenuItemPeer> NewMenuItemPeer();
std::unique_ptr<TMenuBarPeer> NewMenuBarPeer();
std::unique_ptr<TBusyPeer> NewBusyPeer();

// The modal dialogs, over AParent (none: over no window).
struct TOpenDialogOptions {
    std::string Title;
    // Each entry's label and the patterns of the files it lists ("*": all).
    std::vector<TFileFilter> Filters;
    // The file it opens on, selected, or else the folder it opens in.
    TOpenDialogStart Start;
};
// The chosen file's full path (the file system's bytes); nothing on Cancel
// or closing.
std::optional<std::string> RunOpenDialog(const TOpenDialogOptions& AOptions, TFormPeer* AParent);
// The input dialog: ACaption over APrompt and an edit that starts with
// AValue, holding at least AMaxBytes bytes of UTF-8, with OK (the default,
// also Enter) and Cancel. Its own lengths are designed at
// DefaultDesignTimePPI and shown at AScale.
struct TInputQueryOptions {
    std::string Caption, Prompt, Value;
    std::size_t MaxBytes = 0;
    TScale Scale;
};
// OK's answer: the edit's UTF-8 text, and whether the edit dropped some of
// what it was given (a toolkit whose edits hold no more cuts a paste short).
struct TInputQueryAnswer {
    std::string Text;
    bool Cut = false;
};
// Nothing on Cancel or closing.
std::optional<TInputQueryAnswer> RunInputQuery(const TInputQueryOptions& AOptions,
                                               TFormPeer* AParent);
// The error report's box with ATitle and AText (both UTF-8), and the buttons
// OK (the default) and Cancel: true for OK, false for Cancel or closing.
bool RunErrorReport(const std::string& ATitle, const std::string& AText, TFormPeer* AParent);

}  // namespace WidgetSet
