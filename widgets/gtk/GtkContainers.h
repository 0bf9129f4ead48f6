#pragma once
// The boxes and grids that GTK+ 2 and GTK 3 build differently, and the tab
// order through a container. widgets/gtk2/Gtk2Containers.cpp, widgets/gtk3/.

#include <gtk/gtk.h>

#include <vector>

namespace Containers {

// A box that stacks its children top to bottom.
GtkWidget* NewVerticalBox(int ASpacing);

// A box inside a frame, with padding left and right, and a grid of equal
// cells to put in it.
GtkWidget* AddPaddedBox(GtkWidget* AFrame);
void SetHorizontalPadding(GtkWidget* APaddedBox, int APadding);
GtkWidget* NewEqualGrid(int ARows, int AColumns);
void AttachToGrid(GtkWidget* AGrid, GtkWidget* AChild, int AColumn, int ARow);

// Tab and Shift+Tab move through AWidgets in this order inside AContainer.
void SetFocusChain(GtkWidget* AContainer, const std::vector<GtkWidget*>& AWidgets);

}  // namespace Containers
