#pragma once
// What a user and a window manager give a window through the X server, on
// a connection of the tests' own: Xlib's names stay out of Qt's headers.

namespace xserver {

// A click of the first button at AX, AY on the screen, in the X server's
// pixels, through XTEST: stamped with the server's time, as a user's is.
void Click(int AX, int AY);
// The window manager's close of the window AWindow, as the frame's button
// sends it (WM_DELETE_WINDOW).
void SendClose(unsigned long AWindow);

}  // namespace xserver
