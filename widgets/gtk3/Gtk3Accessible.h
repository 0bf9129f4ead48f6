#pragma once
// What the GTK 3 widget set's own accessible types share (Gtk3Button.cpp,
// Gtk3Label.cpp, Gtk3MenuItem.cpp): subclasses of GTK's types, and the text of a
// control told through its label.

#include <gtk/gtk-a11y.h>

#include <initializer_list>

namespace Accessibility {

// An interface that a widget's accessible type adds, and its init (which may
// peek at the parent type's with g_type_interface_peek_parent).
struct TAccessibleInterface {
    GType Interface;
    GInterfaceInitFunc Init;
};

// A subclass named AName of the widget type AWidget, whose accessible type is
// a subclass of AAccessible with AInterfaces added: the program's own widget,
// told to an assistive technology as GTK tells its own and as AInterfaces say.
GType WidgetWithAccessible(GType AWidget, const char* AName, GType AAccessible,
                           std::initializer_list<TAccessibleInterface> AInterfaces);

// An AtkText interface init: the control's text, its characters and their
// places on the screen, as its label tells them. GTK+ 2's accessible buttons
// and menu items tell them; GTK 3's tell only a name, so a screen reader could
// not read a caption by character, nor a check see where it stands.
void TellTextOfLabel(gpointer AInterface, gpointer);

}  // namespace Accessibility
