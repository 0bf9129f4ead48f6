#include "tests/widgets/WidgetSetTestSupport.h"

namespace gtktest {

void LayOut(GtkWidget* AWindow, const GtkAllocation& ABox) {
    GtkRequisition Wanted;
    gtk_widget_size_request(AWindow, &Wanted);
    GtkAllocation Box = ABox;
    gtk_widget_size_allocate(AWindow, &Box);
}

bool EditTextArea(GtkWidget* AEntry, GdkRectangle& AArea) {
    GdkWindow* Text = gtk_entry_get_text_window(GTK_ENTRY(AEntry));
    if (!Text) return false;
    gdk_window_get_position(Text, &AArea.x, &AArea.y);
    gdk_drawable_get_size(Text, &AArea.width, &AArea.height);
    return true;
}

namespace {

TRgb ToRgb(const GdkColor& AColor) {
    return {AColor.red >> 8, AColor.green >> 8, AColor.blue >> 8};
}

}  // namespace

TRgb GivenRgb(TColor AColor) {
    // GDK channels are 16 bits: 0xFF is given as 0xFFFF.
    GdkColor Color{};
    Color.red = static_cast<guint16>(RedOf(AColor) * 257);
    Color.green = static_cast<guint16>(GreenOf(AColor) * 257);
    Color.blue = static_cast<guint16>(BlueOf(AColor) * 257);
    return ToRgb(Color);
}

std::string RgbAsGiven(TColor AColor) {
    const TRgb Rgb = GivenRgb(AColor);
    return std::to_string(Rgb.Red) + ',' + std::to_string(Rgb.Green) + ',' +
           std::to_string(Rgb.Blue);
}

TRgb EntryBackground(GtkWidget* AEntry) {
    return ToRgb(gtk_widget_get_style(AEntry)->base[GTK_STATE_NORMAL]);
}

TRgb EntryText(GtkWidget* AEntry) {
    return ToRgb(gtk_widget_get_style(AEntry)->text[GTK_STATE_NORMAL]);
}

bool EntryHasOwnColors(GtkWidget* AEntry) {
    const GtkRcFlags Flags = gtk_widget_get_modifier_style(AEntry)->color_flags[GTK_STATE_NORMAL];
    return (Flags & (GTK_RC_BASE | GTK_RC_TEXT)) != 0;
}

}  // namespace gtktest
