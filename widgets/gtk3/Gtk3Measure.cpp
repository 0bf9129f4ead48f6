// GTK 3's sizes: preferred sizes.

#include "widgets/gtk/GtkMeasure.h"

namespace Measure {

TSize RequestedSize(GtkWidget* AWidget) {
    GtkRequisition Minimum, Natural;
    gtk_widget_get_preferred_size(AWidget, &Minimum, &Natural);
    return {Minimum.width, Minimum.height};
}

TSize CaptionInset(GtkWidget* AButton) {
    // What the button asks for beyond its caption: border, padding, focus.
    GtkWidget* Caption = gtk_bin_get_child(GTK_BIN(AButton));
    gint ButtonWidth = 0, ButtonHeight = 0, CaptionWidth = 0, CaptionHeight = 0;
    gtk_widget_get_preferred_width(AButton, nullptr, &ButtonWidth);
    gtk_widget_get_preferred_height(AButton, nullptr, &ButtonHeight);
    gtk_widget_get_preferred_width(Caption, nullptr, &CaptionWidth);
    gtk_widget_get_preferred_height(Caption, nullptr, &CaptionHeight);
    return {ButtonWidth - CaptionWidth, ButtonHeight - CaptionHeight};
}

}  // namespace Measure
