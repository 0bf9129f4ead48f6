#pragma once
// A WM_PROTOCOLS client message (ICCCM), as a window manager sends it to a
// window: the protocol's name in the first word and the time in the second.
// The protocol's own words (a ping's number, say) go in the rest.

#include <X11/Xlib.h>

inline XEvent WmProtocolsMessage(Display* ADisplay, Window AWindow, const char* AProtocol) {
    XEvent Event{};
    Event.xclient.type = ClientMessage;
    Event.xclient.window = AWindow;
    Event.xclient.message_type = XInternAtom(ADisplay, "WM_PROTOCOLS", False);
    Event.xclient.format = 32;
    Event.xclient.data.l[0] = static_cast<long>(XInternAtom(ADisplay, AProtocol, False));
    Event.xclient.data.l[1] = CurrentTime;
    return Event;
}
