#pragma once
// Internal: the window library's fonts as Pango's, the same in every widget set.

#include <gtk/gtk.h>

#include "widgets/Graphics.h"
#include "widgets/GtkHandles.h"

// A description with only the fields the font sets; GTK merges it with the
// theme's font, so "default" and height 0 keep the theme's family and size.
PangoFontPtr ToPangoFont(const TFont& AFont);
