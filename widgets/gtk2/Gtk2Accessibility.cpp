// GTK+ 2's accessibility: its modules (GAIL) are loaded at run time, if at all.

#include "widgets/gtk/GtkAccessibility.h"

namespace Accessibility {

GtkWidget* NewButton() {
    // GTK+ 2's accessible buttons click from an idle callback themselves.
    return gtk_button_new_with_label("");
}

GtkWidget* NewMenuItem() {
    return gtk_menu_item_new_with_label("");
}

GtkWidget* NewLabel() {
    return gtk_label_new("");
}

void SetLinkAddress(GtkWidget*, const std::string&) {
    // GTK+ 2's accessible labels come with the accessibility modules, loaded
    // at run time, and have no action to give: a link is clicked with the
    // pointer.
}

AtkObject* AccessibleIfLoaded(GtkWidget* AWidget) {
    // Asked without an accessibility implementation (GAIL) loaded, GTK
    // would make a placeholder that tells nothing and keep it for the
    // widget's life, even once the desktop loads the modules at run time.
    if (!AWidget) return nullptr;
    AtkObjectFactory* Factory =
        atk_registry_get_factory(atk_get_default_registry(), G_OBJECT_TYPE(AWidget));
    if (!Factory || ATK_IS_NO_OP_OBJECT_FACTORY(Factory)) return nullptr;
    return gtk_widget_get_accessible(AWidget);
}

}  // namespace Accessibility
