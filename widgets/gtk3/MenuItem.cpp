// The menu item over GTK 3, whose accessible tells its caption's text, as
// GTK+ 2's does (Accessible.h).

#include "widgets/WidgetSet.h"
#include "widgets/gtk3/Accessible.h"

namespace WidgetSet {

namespace {

GType MenuItemAccessibleType() {
    static const GType Type = [] {
        const GType Made =
            Subclass(GTK_TYPE_MENU_ITEM_ACCESSIBLE, "SumveroMenuItemAccessible", nullptr);
        AddInterface(Made, ATK_TYPE_TEXT, TellTextOfLabel);
        return Made;
    }();
    return Type;
}

GType MenuItemType() {
    static const GType Type =
        Subclass(GTK_TYPE_MENU_ITEM, "SumveroMenuItem", [](gpointer AClass, gpointer) {
            gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(AClass),
                                                 MenuItemAccessibleType());
        });
    return Type;
}

}  // namespace

GtkWidget* NewMenuItem() {
    return GTK_WIDGET(g_object_new(MenuItemType(), "label", "", nullptr));
}

}  // namespace WidgetSet
