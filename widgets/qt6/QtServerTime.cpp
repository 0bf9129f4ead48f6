#include "widgets/qt6/QtServerTime.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace DisplayServer {

namespace {

// A connection of its own to Qt's X server, with a window that hears its
// own property changes: Qt reads its connection's events in a thread of its
// own, and asks the time of nobody outside. The server stamps a property's
// change with its time, as it stamps input; the window is never shown.
class TServerClock {
public:
    TServerClock() noexcept : FConnection(xcb_connect(nullptr, nullptr), &xcb_disconnect) {
        if (xcb_connection_has_error(FConnection.get())) return;
        const xcb_setup_t* Setup = xcb_get_setup(FConnection.get());
        const xcb_screen_t* Screen = xcb_setup_roots_iterator(Setup).data;
        if (!Screen) return;
        FWindow = xcb_generate_id(FConnection.get());
        const std::uint32_t Events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(FConnection.get(), XCB_COPY_FROM_PARENT, FWindow, Screen->root, 0, 0, 1,
                          1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_EVENT_MASK, &Events);
    }

    std::optional<TServerTime> Now() noexcept {
        if (FWindow == XCB_NONE || xcb_connection_has_error(FConnection.get())) return std::nullopt;
        // An empty append changes nothing but is told all the same.
        xcb_change_property(FConnection.get(), XCB_PROP_MODE_APPEND, FWindow, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(FConnection.get());
        while (const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> Event{
            xcb_wait_for_event(FConnection.get()), &std::free}) {
            if ((Event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
            const auto* Change = reinterpret_cast<const xcb_property_notify_event_t*>(Event.get());
            if (Change->window == FWindow) return Change->time;
        }
        return std::nullopt;  // the connection broke
    }

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> FConnection;
    xcb_window_t FWindow = XCB_NONE;
};

}  // namespace

std::optional<TServerTime> ServerTime() noexcept {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return std::nullopt;
    static TServerClock Clock;
    return Clock.Now();
}

}  // namespace DisplayServer
