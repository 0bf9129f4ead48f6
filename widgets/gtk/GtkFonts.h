#pragma once
// The window library's fonts as Pango's, and a label's text at another size:
// the same in every GTK widget set.

#include <gtk/gtk.h>

#include <optional>

#include "widgets/Graphics.h"
#include "widgets/Layout.h"
#include "widgets/gtk/GtkHandles.h"

// A description with only the fields the font sets; GTK merges it with the
// theme's font, so "default" and height 0 keep the theme's family and size.
PangoFontPtr ToPangoFont(const TFont& AFont);

// ALabel (a GtkLabel) draws its text in the font ShowFont gave it again;
// gives that font, whose size TextSizeOf tells.
PangoFontPtr ShowAskedFont(GtkWidget* ALabel);
TTextSize TextSizeOf(const PangoFontDescription* AFont);
// Whether ALabel's text, in AAsked's family and weight at ASize, fits ARoom.
bool LabelTextFitsAt(GtkWidget* ALabel, const PangoFontDescription* AAsked, TTextSize ASize,
                     TSize ARoom);
// ALabel draws its text in AAsked's family and weight at ASize.
void ShowLabelTextSize(GtkWidget* ALabel, const PangoFontDescription* AAsked, TTextSize ASize);
