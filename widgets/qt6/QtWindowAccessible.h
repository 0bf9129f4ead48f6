#pragma once
// The windows as assistive technology meets them: the window library's
// windows as windows (a plain top-level QWidget is told as a filler), and
// they and the error report modal while they are. Qt tells no window modal.

namespace WindowAccessible {

// Makes the accessibles of every window of the library's (FormWindow.h) and message box the window
// library's own; once is enough.
void Install();

}  // namespace WindowAccessible
