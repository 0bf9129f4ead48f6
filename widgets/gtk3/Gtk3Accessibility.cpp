// GTK 3's accessibility is built in; its own buttons, labels and menu items
// are in Button.cpp, Label.cpp and MenuItem.cpp.

#include "widgets/gtk/GtkAccessibility.h"

namespace Accessibility {

AtkObject* AccessibleIfLoaded(GtkWidget* AWidget) {
    return AWidget ? gtk_widget_get_accessible(AWidget) : nullptr;
}

}  // namespace Accessibility
