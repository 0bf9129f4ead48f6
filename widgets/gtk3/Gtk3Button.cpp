// The push button over GTK 3, whose accessible click is carried out from the
// event loop, and whose accessible tells its caption's text, as GTK+ 2's do.
//
// GTK 3 clicks a button for an assistive technology's "click" action there
// and then, inside the technology's call to the program. A click handler that
// runs a modal window (the open-file dialog, the input dialog, the About
// window) would hold that call open, and the first key pressed in the window,
// which the accessibility bridge reports on the same connection, would
// deadlock the program. The action is answered at once and the click follows.

#include "widgets/gtk/GtkAccessibility.h"
#include "widgets/gtk/GtkCallback.h"
#include "widgets/gtk3/Gtk3Accessible.h"

namespace Accessibility {

namespace {

const AtkActionIface* ButtonAction = nullptr;  // GTK's own, for the other actions

gboolean ClickNow(gpointer AButton) {
    GtkWidget* Button = GTK_WIDGET(AButton);
    if (gtk_widget_is_sensitive(Button) && gtk_widget_get_visible(Button))
        gtk_button_clicked(GTK_BUTTON(Button));
    return G_SOURCE_REMOVE;
}

gboolean ClickLater(AtkAction* AAction, gint AIndex) {
    GtkWidget* Button = gtk_accessible_get_widget(GTK_ACCESSIBLE(AAction));
    if (AIndex != 0 || !Button) return ButtonAction->do_action(AAction, AIndex);
    if (!gtk_widget_is_sensitive(Button) || !gtk_widget_get_visible(Button)) return FALSE;
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, AtEdge<ClickNow>, g_object_ref(Button),
                    g_object_unref);
    return TRUE;
}

void InitAction(gpointer AInterface, gpointer) {
    auto* Action = static_cast<AtkActionIface*>(AInterface);
    ButtonAction = static_cast<const AtkActionIface*>(g_type_interface_peek_parent(Action));
    Action->do_action = AtEdge<ClickLater>;
}

GType ButtonType() {
    static const GType Type = WidgetWithAccessible(
        GTK_TYPE_BUTTON, "SumveroButton", GTK_TYPE_BUTTON_ACCESSIBLE,
        {{ATK_TYPE_ACTION, AtEdge<InitAction>}, {ATK_TYPE_TEXT, AtEdge<TellTextOfLabel>}});
    return Type;
}

}  // namespace

GtkWidget* NewButton() {
    return GTK_WIDGET(g_object_new(ButtonType(), "label", "", nullptr));
}

}  // namespace Accessibility
