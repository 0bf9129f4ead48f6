// GTK 3's boxes, grids and tab order.

#include "widgets/gtk/GtkContainers.h"

#include "widgets/gtk/GtkCallback.h"

namespace Containers {

namespace {

// Tab order: GTK 3 has no focus chain that is not deprecated, so the
// container's "focus" moves through the list itself.
struct TFocusChain {
    std::vector<GtkWidget*> Widgets;

    int Focus(GtkWidget* AContainer, GtkDirectionType ADirection) {
        if (ADirection != GTK_DIR_TAB_FORWARD && ADirection != GTK_DIR_TAB_BACKWARD) return FALSE;
        // The chain decides alone: past its end the focus leaves the
        // container, as with GTK+ 2's focus chain, instead of GTK's own
        // order taking it back to a control inside.
        g_signal_stop_emission_by_name(AContainer, "focus");
        if (Widgets.empty()) return FALSE;
        const bool Forward = ADirection == GTK_DIR_TAB_FORWARD;
        GtkWidget* Current = gtk_container_get_focus_child(GTK_CONTAINER(AContainer));
        auto At = Widgets.end();
        for (auto It = Widgets.begin(); It != Widgets.end(); ++It)
            if (*It == Current) At = It;
        const int Count = static_cast<int>(Widgets.size());
        int Index =
            At == Widgets.end() ? (Forward ? -1 : Count) : static_cast<int>(At - Widgets.begin());
        // The focus may move inside the focused control first (a radio
        // group). A control that holds the focus itself has nothing inside
        // to move to; asked anyway, a button takes the focus again while its
        // window is not the active one, and Tab would never leave it.
        if (At != Widgets.end() && !gtk_widget_is_focus(*At) &&
            gtk_widget_child_focus(*At, ADirection))
            return TRUE;
        for (Index += Forward ? 1 : -1; Index >= 0 && Index < Count; Index += Forward ? 1 : -1)
            if (gtk_widget_child_focus(Widgets[static_cast<std::size_t>(Index)], ADirection))
                return TRUE;
        return FALSE;
    }
};

}  // namespace

GtkWidget* NewVerticalBox(int ASpacing) {
    return gtk_box_new(GTK_ORIENTATION_VERTICAL, ASpacing);
}

GtkWidget* AddPaddedBox(GtkWidget* AFrame) {
    GtkWidget* Box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(AFrame), Box);
    gtk_widget_show(Box);
    return Box;
}

void SetHorizontalPadding(GtkWidget* APaddedBox, int APadding) {
    gtk_widget_set_margin_start(APaddedBox, APadding);
    gtk_widget_set_margin_end(APaddedBox, APadding);
}

GtkWidget* NewEqualGrid(int, int) {
    GtkWidget* Grid = gtk_grid_new();
    gtk_grid_set_row_homogeneous(GTK_GRID(Grid), TRUE);
    gtk_grid_set_column_homogeneous(GTK_GRID(Grid), TRUE);
    gtk_widget_set_hexpand(Grid, TRUE);
    gtk_widget_set_vexpand(Grid, TRUE);
    return Grid;
}

void AttachToGrid(GtkWidget* AGrid, GtkWidget* AChild, int AColumn, int ARow) {
    gtk_widget_set_hexpand(AChild, TRUE);
    gtk_grid_attach(GTK_GRID(AGrid), AChild, AColumn, ARow, 1, 1);
}

void SetFocusChain(GtkWidget* AContainer, const std::vector<GtkWidget*>& AWidgets) {
    auto* Chain = static_cast<TFocusChain*>(g_object_get_data(G_OBJECT(AContainer), "sumvero-tab"));
    if (!Chain) {
        Chain = new TFocusChain;
        g_object_set_data_full(G_OBJECT(AContainer), "sumvero-tab", Chain,
                               [](gpointer AData) { delete static_cast<TFocusChain*>(AData); });
        g_signal_connect(AContainer, "focus", SignalCallback<&TFocusChain::Focus>(), Chain);
    }
    Chain->Widgets = AWidgets;
}

}  // namespace Containers
