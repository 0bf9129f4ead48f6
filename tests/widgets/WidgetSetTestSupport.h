#pragma once
// What the tests ask of the toolkit where GTK+ 2 and GTK 3 differ; one
// implementation per widget set (tests/widgets/gtk2/, tests/widgets/gtk3/).

#include <gtk/gtk.h>

#include <ostream>
#include <string>

#include "widgets/Graphics.h"

namespace gtktest {

// Lays a window out at ABox without showing it: its size request, then its allocation.
void LayOut(GtkWidget* AWindow, const GtkAllocation& ABox);

// Where an entry draws its text, from the entry's corner; false before it is realized.
bool EditTextArea(GtkWidget* AEntry, GdkRectangle& AArea);

// A colour as the widget set hands it to GTK, read back as 8 bits a channel: "R,G,B".
std::string RgbAsGiven(TColor AColor);

struct TRgb {
    int Red = 0, Green = 0, Blue = 0;
    bool operator==(const TRgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& AStream, const TRgb& AColor) {
    return AStream << "rgb(" << AColor.Red << ", " << AColor.Green << ", " << AColor.Blue << ")";
}

// The same as TRgb.
TRgb GivenRgb(TColor AColor);
// The colours an entry is drawn with, and whether the program set them
// rather than leaving the theme's.
TRgb EntryBackground(GtkWidget* AEntry);
TRgb EntryText(GtkWidget* AEntry);
bool EntryHasOwnColors(GtkWidget* AEntry);

}  // namespace gtktest
