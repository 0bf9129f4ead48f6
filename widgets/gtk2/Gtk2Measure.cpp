// GTK+ 2's sizes: size requests.

#include "widgets/gtk/GtkMeasure.h"

namespace Measure {

TSize RequestedSize(GtkWidget* AWidget) {
    GtkRequisition Size;
    gtk_widget_size_request(AWidget, &Size);
    return {Size.width, Size.height};
}

TSize CaptionInset(GtkWidget* AButton) {
    // Across, the frame, padding and focus line around the caption: what the
    // button would ask for beyond the caption's own size, sized by itself.
    // Above and below only the frame: the padding and focus line give way to
    // a text that fits inside it (GTK centres a caption taller than its
    // room), as GTK 3's style lets them, rather than draw the text smaller
    // (Noto Sans's line is 16 px at 11 px, where Debian's default theme
    // leaves 15 inside its padding).
    GtkWidget* Caption = gtk_bin_get_child(GTK_BIN(AButton));
    gtk_widget_ensure_style(AButton);
    gtk_widget_ensure_style(Caption);
    GtkRequisition Natural, Text;
    GTK_WIDGET_GET_CLASS(AButton)->size_request(AButton, &Natural);
    gtk_widget_size_request(Caption, &Text);
    const int Frame = static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(AButton))) +
                      gtk_widget_get_style(AButton)->ythickness;
    return {Natural.width - Text.width, 2 * Frame};
}

}  // namespace Measure
