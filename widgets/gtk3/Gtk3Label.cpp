// The label over GTK 3, which offers an assistive technology a "click" when
// it stands for a link. GTK 3's own labels offer no action, and a link label
// is clicked with the pointer alone: a screen reader, or a test driving the
// program natively on Wayland where no pointer can be aimed from outside,
// could not follow it. The click goes to the label's "activate-link" signal
// from the event loop, as a button's does (Gtk3Button.cpp).

#include "widgets/gtk/GtkAccessibility.h"
#include "widgets/gtk/GtkCallback.h"
#include "widgets/gtk3/Gtk3Accessible.h"

namespace Accessibility {

namespace {

const char* const LinkKey = "sumvero-link";

GtkWidget* LabelOf(AtkAction* AAction) {
    return gtk_accessible_get_widget(GTK_ACCESSIBLE(AAction));
}

bool IsLink(GtkWidget* ALabel) {
    return ALabel && g_object_get_data(G_OBJECT(ALabel), LinkKey) != nullptr;
}

gboolean FollowNow(gpointer ALabel) {
    GtkWidget* Label = GTK_WIDGET(ALabel);
    if (IsLink(Label) && gtk_widget_is_sensitive(Label) && gtk_widget_get_visible(Label)) {
        gboolean Handled = FALSE;
        g_signal_emit_by_name(Label, "activate-link",
                              static_cast<const char*>(g_object_get_data(G_OBJECT(Label), LinkKey)),
                              &Handled);
    }
    return G_SOURCE_REMOVE;
}

gint LinkActions(AtkAction* AAction) {
    return IsLink(LabelOf(AAction)) ? 1 : 0;
}

gboolean FollowLater(AtkAction* AAction, gint AIndex) {
    GtkWidget* Label = LabelOf(AAction);
    if (AIndex != 0 || !IsLink(Label) || !gtk_widget_is_sensitive(Label)) return FALSE;
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, AtEdge<FollowNow>, g_object_ref(Label),
                    g_object_unref);
    return TRUE;
}

const gchar* LinkActionName(AtkAction* AAction, gint AIndex) {
    return AIndex == 0 && IsLink(LabelOf(AAction)) ? "click" : nullptr;
}

void InitAction(gpointer AInterface, gpointer) {
    auto* Action = static_cast<AtkActionIface*>(AInterface);
    Action->get_n_actions = AtEdge<LinkActions>;
    Action->do_action = AtEdge<FollowLater>;
    Action->get_name = AtEdge<LinkActionName>;
}

GType LabelType() {
    static const GType Type =
        WidgetWithAccessible(GTK_TYPE_LABEL, "SumveroLabel", GTK_TYPE_LABEL_ACCESSIBLE,
                             {{ATK_TYPE_ACTION, AtEdge<InitAction>}});
    return Type;
}

}  // namespace

GtkWidget* NewLabel() {
    return GTK_WIDGET(g_object_new(LabelType(), nullptr));
}

void SetLinkAddress(GtkWidget* ALabel, const std::string& AAddress) {
    g_object_set_data_full(G_OBJECT(ALabel), LinkKey,
                           AAddress.empty() ? nullptr : g_strdup(AAddress.c_str()), g_free);
}

}  // namespace Accessibility
