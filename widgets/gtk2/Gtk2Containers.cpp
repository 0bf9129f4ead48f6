// GTK+ 2's boxes, tables and focus chains.

#include "widgets/gtk/GtkContainers.h"

#include "widgets/gtk/GtkHandles.h"

namespace Containers {

GtkWidget* NewVerticalBox(int ASpacing) {
    return gtk_vbox_new(FALSE, ASpacing);
}

GtkWidget* AddPaddedBox(GtkWidget* AFrame) {
    // Scales of 1 let the child fill all the room the padding leaves.
    GtkWidget* Padding = gtk_alignment_new(0.0f, 0.0f, 1.0f, 1.0f);
    gtk_container_add(GTK_CONTAINER(AFrame), Padding);
    gtk_widget_show(Padding);
    return Padding;
}

// APaddedBox must be the box AddPaddedBox returned, not its frame. Top and bottom padding are set
// to 0 each time.
void SetHorizontalPadding(GtkWidget* APaddedBox, int APadding) {
    const auto Side = static_cast<guint>(APadding);
    gtk_alignment_set_padding(GTK_ALIGNMENT(APaddedBox), 0, 0, Side, Side);
}

// TRUE makes the cells homogeneous: each is as large as the largest needs.
GtkWidget* NewEqualGrid(int ARows, int AColumns) {
    return gtk_table_new(static_cast<guint>(ARows), static_cast<guint>(AColumns), TRUE);
}

// Column comes before row here, unlike in NewEqualGrid. Column 2, row 0 spans edges 2 to 3 across
// and 0 to 1 down.
void AttachToGrid(GtkWidget* AGrid, GtkWidget* AChild, int AColumn, int ARow) {
    const auto Column = static_cast<guint>(AColumn), Row = static_cast<guint>(ARow);
    gtk_table_attach_defaults(GTK_TABLE(AGrid), AChild, Column, Column + 1, Row, Row + 1);
}

void SetFocusChain(GtkWidget* AContainer, const std::vector<GtkWidget*>& AWidgets) {
    GList* Widgets = nullptr;
    // Prepending from the back keeps the order without walking the list: C, B, A go in and A, B, C
    // results.
    for (auto It = AWidgets.rbegin(); It != AWidgets.rend(); ++It)
        Widgets = g_list_prepend(Widgets, *It);
    GListPtr Holder(Widgets);
    gtk_container_set_focus_chain(GTK_CONTAINER(AContainer), Holder.get());
}

}  // namespace Containers
