#pragma once
// What the GTK 3 widget set's own accessible types share (Button.cpp,
// Label.cpp, MenuItem.cpp): subclasses of GTK's types, and the text of a
// control told through its label.

#include <gtk/gtk-a11y.h>

namespace WidgetSet {

// A subclass of AParent with its class and instance sizes, as the running
// GTK gives them.
GType Subclass(GType AParent, const char* AName, GClassInitFunc AClassInit);

// Adds AInterface to AType, set up by AInit (which may peek at the parent's).
void AddInterface(GType AType, GType AInterface, GInterfaceInitFunc AInit);

// An AtkText interface init: the control's text, its characters and their
// places on the screen, as its label tells them. GTK+ 2's accessible buttons
// and menu items tell them; GTK 3's tell only a name, so a screen reader could
// not read a caption by character, nor a check see where it stands.
void TellTextOfLabel(gpointer AInterface, gpointer);

}  // namespace WidgetSet
