#pragma once
// A menu bar's titles as assistive technology meets them: as Qt's own tell
// themselves (a menu item that holds its popup menu, opened by its action),
// and their text by character, as GTK's menu titles tell theirs, so that a
// check can see that no title is cut off by its bar. The items in the menus
// stay Qt's own.

#include <QAction>

// The action of a menu item of the window library.
class TPeerMenuAction : public QAction {};

namespace MenuAccessible {

// Makes the accessible of every TPeerMenuAction in a menu bar the window
// library's own; once is enough.
void Install();

}  // namespace MenuAccessible
