// The windows while long work runs: an application-wide event filter drops
// input, and the pointer shows busy over every window.

#include <QApplication>
#include <QEvent>

#include "widgets/qt6/ControlPeer.h"

namespace {

// What a window may not handle while the work runs: the user's input
// (pointer, keys, wheel, touch, tablet, drag and drop, shortcuts, context
// menus). Drawing, the window manager's messages (a close among them),
// focus, timers and the clipboard go on.
bool IsInput(QEvent::Type AType) {
    switch (AType) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

class TInputDrop : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* AEvent) override { return IsInput(AEvent->type()); }
};

// While it lives: input is dropped and the pointer shows busy, over the
// controls' own pointers (an edit's text cursor, a link's hand).
class TQtBusy : public TBusyPeer {
public:
    TQtBusy() {
        qApp->installEventFilter(&FDrop);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TQtBusy() override {
        // Input given meanwhile and still on its way is dropped too: a round
        // trip to the display server brings it in.
        QGuiApplication::sync();
        QApplication::restoreOverrideCursor();
        qApp->removeEventFilter(&FDrop);
    }
    TQtBusy(const TQtBusy&) = delete;
    TQtBusy& operator=(const TQtBusy&) = delete;

private:
    TInputDrop FDrop;
};

}  // namespace

std::unique_ptr<TBusyPeer> WidgetSet::NewBusyPeer() {
    return std::make_unique<TQtBusy>();
}
