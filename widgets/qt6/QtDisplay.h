#pragma once
// Whether Qt can open the desktop's display: Qt ends the process when it
// cannot, where the window library raises an exception.

namespace DisplayServer {

// Throws Exception when none of the platforms that Qt would try here
// (QT_QPA_PLATFORM's, else X11's and Wayland's) reaches its display server.
void RequireDisplay();

}  // namespace DisplayServer
