#pragma once
// What an assistive technology is told, where GTK+ 2 (its accessibility
// modules, loaded at run time) and GTK 3 (built in) differ.
// widgets/gtk2/Gtk2Accessibility.cpp, widgets/gtk3/Gtk3Accessibility.cpp.

#include <gtk/gtk.h>

#include <string>

namespace Accessibility {

// A push button with an empty caption. Its accessible click (an assistive
// technology's) is answered before the click is carried out, from the event
// loop: a click handler may run a modal window. Its accessible tells the
// caption's text.
GtkWidget* NewButton();

// A menu item with an empty caption; its accessible tells the caption's text.
GtkWidget* NewMenuItem();

// A label with an empty text. Given a link's address, it offers an assistive
// technology a "click" (where the toolkit lets it: GTK 3), which emits its
// "activate-link" signal from the event loop; with "" it offers none.
GtkWidget* NewLabel();
void SetLinkAddress(GtkWidget* ALabel, const std::string& AAddress);

// The widget's accessible object, or nullptr where none is loaded.
AtkObject* AccessibleIfLoaded(GtkWidget* AWidget);

}  // namespace Accessibility
