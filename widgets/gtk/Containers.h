#pragma once
// The boxes and grids that GTK+ 2 and GTK 3 build differently, and the tab
// order through a container. widgets/gtk2/Containers.cpp, widgets/gtk3/.

#include <gtk/gtk.h>

#include <vector>

namespace Containers {

// A box that stacks its children top to bottom.
GtkWidget* NewVerticalBox(int ASpacing);

// A frame's inner padding left and right, and a grid of equal cells in it.
GtkWidget* AddPaddedBox(GtkWidget* AFrame, int AHorizontalPadding);
GtkWidget* NewEqualGrid(int ARows, int AColumns);
void AttachToGrid(GtkWidget* AGrid, GtkWidget* AChild, int AColumn, int ARow);

// Tab and Shift+Tab move through AWidgets in this order inside AContainer.
void SetFocusChain(GtkWidget* AContainer, const std::vector<GtkWidget*>& AWidgets);

}  // namespace Containers
