// The windows while long work runs: the pointer shows busy over every
// window. Every event that reaches a window from the display server goes to
// the input gate first (an application-wide event filter); the gate decides
// what a busy window, or one that was busy a moment ago, lets through.

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QInputEvent>

#include "widgets/qt6/QtControlPeer.h"
#include "widgets/qt6/QtEventGate.h"
#include "widgets/qt6/QtServerTime.h"

namespace {

// What the gate knows an event by; none for what Qt sends itself and no
// display server gave (timers, deferred calls, layout requests), which
// passes.
std::optional<TEventKind> KindOf(const QEvent& AEvent) {
    switch (AEvent.type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::Expose:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::PlatformSurface:
            return TEventKind::Drawing;
        case QEvent::Close:
        case QEvent::WindowStateChange:
        case QEvent::ActivationChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationStateChange:
            return TEventKind::WindowManager;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::FocusAboutToChange:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
            return TEventKind::Focus;
        case QEvent::Clipboard:
            return TEventKind::Clipboard;
        case QEvent::ApplicationFontChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::ThemeChange:
        case QEvent::ScreenChangeInternal:
            return TEventKind::Settings;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::HoverMove:
        case QEvent::Wheel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::TabletEnterProximity:
        case QEvent::TabletLeaveProximity:
            return TEventKind::Pointer;
        case QEvent::ContextMenu:
            return static_cast<const QContextMenuEvent&>(AEvent).reason() ==
                           QContextMenuEvent::Mouse
                       ? TEventKind::Pointer
                       : TEventKind::Key;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
            return TEventKind::Key;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return TEventKind::DragAndDrop;
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::NativeGesture:
        case QEvent::Gesture:
            return TEventKind::Touch;
        default:
            // Any other input is taken for input.
            if (dynamic_cast<const QInputEvent*>(&AEvent)) return TEventKind::Other;
            return std::nullopt;
    }
}

// An input event's time on the display server's clock (the X server's on
// xcb); 0 is none, as in an event that a program made up.
std::optional<TServerTime> GivenAt(const QEvent& AEvent) {
    const auto* Input = dynamic_cast<const QInputEvent*>(&AEvent);
    if (!Input || Input->timestamp() == 0) return std::nullopt;
    return static_cast<TServerTime>(Input->timestamp());
}

class TInputSieve : public QObject {
public:
    using QObject::QObject;

protected:
    // True: dropped.
    bool eventFilter(QObject*, QEvent* AEvent) override {
        return AtCallbackEdge(
            [AEvent] {
                const std::optional<TEventKind> Kind = KindOf(*AEvent);
                return Kind && !InputGate.Passes(*Kind, GivenAt(*AEvent));
            },
            false);
    }
};

// While it lives the pointer shows busy, over the controls' own pointers
// (an edit's text cursor, a link's hand).
class TQtBusy : public TBusyPeer {
public:
    TQtBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TQtBusy() override { QApplication::restoreOverrideCursor(); }
    TQtBusy(const TQtBusy&) = delete;
    TQtBusy& operator=(const TQtBusy&) = delete;

    void End(std::function<void(std::optional<TServerTime>)> AArrived) noexcept override {
        // The server's time first: what a window manager holds back longer
        // than the round trip below is known afterwards by its time. The
        // round trip brings in what was given meanwhile, and Qt hands it
        // over (to be dropped: the gate still holds it). Qt reads its
        // display on a thread of its own, so the round trip cannot wait on
        // this one's loop, on X11 or on Wayland.
        const std::optional<TServerTime> EndedAt = DisplayServer::ServerTime();
        QGuiApplication::sync();
        QCoreApplication::processEvents();
        AArrived(EndedAt);
    }
};

}  // namespace

void GateEvents() {
    // The application object owns the sieve, and ends it as it ends.
    qApp->installEventFilter(new TInputSieve(qApp));
}

std::unique_ptr<TBusyPeer> WidgetSet::NewBusyPeer() {
    return std::make_unique<TQtBusy>();
}
