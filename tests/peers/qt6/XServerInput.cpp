/*
 * Sends a click or a close request over one X connection, opened at first use and shared by both
 * calls, which return once the server has processed the requests.
 */
#include "tests/peers/qt6/XServerInput.h"

#include "tests/x11/WmProtocols.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace xserver {

namespace {

Display* Server() {
    static const std::unique_ptr<Display, decltype(&XCloseDisplay)> Connection(
        XOpenDisplay(nullptr), &XCloseDisplay);
    return Connection.get();
}

}  // namespace

void Click(int AX, int AY) {
    Display* D = Server();
    // The pointer moves first: the button events carry no position and land wherever it stands.
    XTestFakeMotionEvent(D, DefaultScreen(D), AX, AY, CurrentTime);
    XTestFakeButtonEvent(D, 1, True, CurrentTime);
    XTestFakeButtonEvent(D, 1, False, CurrentTime);
    XSync(D, False);
}

void SendClose(unsigned long AWindow) {
    Display* D = Server();
    XEvent Event = WmProtocolsMessage(D, AWindow, "WM_DELETE_WINDOW");
    XSendEvent(D, AWindow, False, NoEventMask, &Event);
    XSync(D, False);
}

}  // namespace xserver
