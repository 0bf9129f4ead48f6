#pragma once
// The window manager's part of _NET_WM_PING (the Extended Window Manager
// Hints), played from a client of the X server other than the program: a
// ping sent to a window, and the program's reply, which comes back on the
// root window, known by the number the ping carried. For the end-to-end
// ping tool and the in-process alive test alike.

#include "tests/x11/WmProtocols.h"

#include <X11/Xlib.h>

#include <optional>

namespace wmping {

// Our pings carry this in their fourth word, which the reply keeps; the
// window manager's own pings do not.
inline constexpr long Marker = 0x53565049;

// The replies reach those who select SubstructureRedirect on the root (the
// window manager) and, besides, SubstructureNotify (GTK) or StructureNotify
// (Qt): a client that would hear them selects both.
inline void HearReplies(Display* ADisplay) {
    XSelectInput(ADisplay, DefaultRootWindow(ADisplay),
                 SubstructureNotifyMask | StructureNotifyMask);
}

// Sends ping number ANumber to AWindow, at once.
inline void Send(Display* ADisplay, Window AWindow, long ANumber) {
    XEvent Event = WmProtocolsMessage(ADisplay, AWindow, "_NET_WM_PING");
    Event.xclient.data.l[2] = static_cast<long>(AWindow);
    Event.xclient.data.l[3] = Marker;
    Event.xclient.data.l[4] = ANumber;
    XSendEvent(ADisplay, AWindow, False, NoEventMask, &Event);
    XFlush(ADisplay);
}

// The number of the ping that AEvent replies to, if it replies to one of ours.
inline std::optional<long> ReplyTo(Display* ADisplay, const XEvent& AEvent) {
    if (AEvent.type != ClientMessage ||
        AEvent.xclient.message_type != XInternAtom(ADisplay, "WM_PROTOCOLS", False) ||
        static_cast<Atom>(AEvent.xclient.data.l[0]) !=
            XInternAtom(ADisplay, "_NET_WM_PING", False) ||
        AEvent.xclient.data.l[3] != Marker)
        return std::nullopt;
    return AEvent.xclient.data.l[4];
}

}  // namespace wmping
