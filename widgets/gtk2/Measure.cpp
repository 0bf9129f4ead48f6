// GTK+ 2's sizes: size requests.

#include "widgets/gtk/Measure.h"

namespace Measure {

TSize RequestedSize(GtkWidget* AWidget) {
    GtkRequisition Size;
    gtk_widget_size_request(AWidget, &Size);
    return {Size.width, Size.height};
}

TSize CaptionInset(GtkWidget* AButton) {
    // What the button would ask for beyond the caption's own size, sized by itself.
    GtkWidget* Caption = gtk_bin_get_child(GTK_BIN(AButton));
    gtk_widget_ensure_style(AButton);
    gtk_widget_ensure_style(Caption);
    GtkRequisition Natural, Text;
    GTK_WIDGET_GET_CLASS(AButton)->size_request(AButton, &Natural);
    gtk_widget_size_request(Caption, &Text);
    return {Natural.width - Text.width, Natural.height - Text.height};
}

}  // namespace Measure
