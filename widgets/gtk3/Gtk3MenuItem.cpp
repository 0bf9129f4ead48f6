// The menu item over GTK 3, whose accessible tells its caption's text, as
// GTK+ 2's does (Gtk3Accessible.h).

#include "widgets/gtk/GtkAccessibility.h"
#include "widgets/gtk/GtkCallback.h"
#include "widgets/gtk3/Gtk3Accessible.h"

namespace Accessibility {

namespace {

GType MenuItemType() {
    static const GType Type =
        WidgetWithAccessible(GTK_TYPE_MENU_ITEM, "SumveroMenuItem", GTK_TYPE_MENU_ITEM_ACCESSIBLE,
                             {{ATK_TYPE_TEXT, AtEdge<TellTextOfLabel>}});
    return Type;
}

}  // namespace

GtkWidget* NewMenuItem() {
    return GTK_WIDGET(g_object_new(MenuItemType(), "label", "", nullptr));
}

}  // namespace Accessibility
