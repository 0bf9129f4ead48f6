#pragma once
// The window library's fonts as Pango's, and texts fitted to their room: the
// same in every widget set.

#include <gtk/gtk.h>

#include "widgets/Graphics.h"
#include "widgets/Layout.h"
#include "widgets/gtk/GtkHandles.h"

// A description with only the fields the font sets; GTK merges it with the
// theme's font, so "default" and height 0 keep the theme's family and size.
PangoFontPtr ToPangoFont(const TFont& AFont);

// Draws the text of ALabel (a GtkLabel) in the font ShowFont gave it, or,
// where that would be more than ARoom wide or high, a little smaller in the
// same family and weight: the largest size, down in tenths of a point (or
// pixel), at which it fits, no smaller than MinFitPoints or MinFitPixels. A
// text that fits in none keeps the size asked for.
void FitTextToRoom(GtkWidget* ALabel, TSize ARoom);
