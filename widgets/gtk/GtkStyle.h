#pragma once
// How GTK+ 2 and GTK 3 differ in styling a control: GTK+ 2 through
// gtk_widget_modify_* and size requests, GTK 3 through a CSS provider of
// each control's own (never the whole screen's). widgets/gtk2/Gtk2Style.cpp and
// widgets/gtk3/Gtk3Style.cpp each implement it.

#include <gtk/gtk.h>

#include "widgets/Graphics.h"
#include "widgets/Scale.h"
#include "widgets/gtk/GtkHandles.h"

namespace Style {

// Called for each control's outer widget, for a label control's text inside
// its box, and again when the control's window's scale changes: a GTK 3
// theme's minimum sizes and padding give way to the control's described size
// and place, with the program's own padding at AScale.
void PrepareControl(GtkWidget* AWidget, const TScale& AScale);

// AWidget and every widget inside it take a changed style (the theme's
// font, the resolution) now, so that the sizes they ask for can be read at
// once; GTK 3 would give it to them only when it next lays the window out.
void TakeStyleChanges(GtkWidget* AWidget);

// Shows AFont and its colour on AWidget and every widget inside it (a
// button's caption, a frame's caption, radio buttons).
void ShowFont(GtkWidget* AWidget, const TFont& AFont);
// The font that a label's text is drawn in now, and one to draw it in
// instead (a fitted size), only on that label; nullptr: again in the font
// that ShowFont gave it.
PangoFontPtr ShownFont(GtkWidget* ALabel);
void ShowFittedFont(GtkWidget* ALabel, const PangoFontDescription* AFont);
// An entry's background and text colours; theme colours leave the theme's.
void ShowEditColors(GtkWidget* AEntry, TColor ABackground, TColor AText);

// A label or picture drawn from its box's left edge, at AYAlign down.
void AlignLeft(GtkWidget* AWidget, float AYAlign);

// The menu bar keeps AHeight while its titles fit in it; with
// AGiveWayToTitles, titles that need more get what they need.
void HoldMenuBarHeight(GtkWidget* AMenuBar, int AHeight, bool AGiveWayToTitles);

}  // namespace Style
