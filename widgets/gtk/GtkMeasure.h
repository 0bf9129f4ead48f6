#pragma once
// How GTK+ 2 (size requests) and GTK 3 (preferred sizes) tell what a widget
// asks for. widgets/gtk2/Gtk2Measure.cpp and widgets/gtk3/Gtk3Measure.cpp.

#include <gtk/gtk.h>

#include "widgets/Layout.h"

namespace Measure {

// What a widget asks for (its minimum).
TSize RequestedSize(GtkWidget* AWidget);
// What a button puts around its caption: frame, padding, focus line.
TSize CaptionInset(GtkWidget* AButton);

}  // namespace Measure
