#pragma once
// Internal: the window library's colours, fonts and cursors as GTK objects.

#include <gtk/gtk.h>

#include "widgets/Graphics.h"
#include "widgets/GtkHandles.h"

GdkColor ToGdkColor(TColor AColor);

// A description with only the fields the font sets; GTK merges it with the
// theme's font, so "default" and height 0 keep the theme's family and size.
PangoFontPtr ToPangoFont(const TFont& AFont);

// nullptr for crDefault: the window then takes its parent's cursor.
GdkCursorPtr NewGdkCursor(TCursor ACursor);
