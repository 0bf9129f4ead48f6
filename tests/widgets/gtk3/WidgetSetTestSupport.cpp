#include "tests/widgets/WidgetSetTestSupport.h"

#include "widgets/GtkHandles.h"

namespace gtktest {

void LayOut(GtkWidget* AWindow, const GtkAllocation& ABox) {
    GtkRequisition Minimum, Natural;
    gtk_widget_get_preferred_size(AWindow, &Minimum, &Natural);
    GtkAllocation Box = ABox;
    gtk_widget_size_allocate(AWindow, &Box);
}

bool EditTextArea(GtkWidget* AEntry, GdkRectangle& AArea) {
    if (!gtk_widget_get_realized(AEntry)) return false;
    gtk_entry_get_text_area(GTK_ENTRY(AEntry), &AArea);
    return true;
}

namespace {

TRgb ToRgb(const GdkRGBA& AColor) {
    auto Channel = [](double AValue) { return static_cast<int>(AValue * 255.0 + 0.5); };
    return {Channel(AColor.red), Channel(AColor.green), Channel(AColor.blue)};
}

TRgb BackgroundOf(GtkWidget* AWidget) {
    GtkStyleContext* Context = gtk_widget_get_style_context(AWidget);
    GdkRGBA* Color = nullptr;
    gtk_style_context_get(Context, gtk_style_context_get_state(Context),
                          GTK_STYLE_PROPERTY_BACKGROUND_COLOR, &Color, nullptr);
    const TRgb Rgb = Color ? ToRgb(*Color) : TRgb{};
    if (Color) gdk_rgba_free(Color);
    return Rgb;
}

TRgb TextOf(GtkWidget* AWidget) {
    GtkStyleContext* Context = gtk_widget_get_style_context(AWidget);
    GdkRGBA Color;
    gtk_style_context_get_color(Context, gtk_style_context_get_state(Context), &Color);
    return ToRgb(Color);
}

}  // namespace

TRgb GivenRgb(TColor AColor) {
    // CSS rgb(), 8 bits a channel.
    return {RedOf(AColor), GreenOf(AColor), BlueOf(AColor)};
}

std::string RgbAsGiven(TColor AColor) {
    const TRgb Rgb = GivenRgb(AColor);
    return std::to_string(Rgb.Red) + ',' + std::to_string(Rgb.Green) + ',' +
           std::to_string(Rgb.Blue);
}

TRgb EntryBackground(GtkWidget* AEntry) {
    return BackgroundOf(AEntry);
}

TRgb EntryText(GtkWidget* AEntry) {
    return TextOf(AEntry);
}

bool EntryHasOwnColors(GtkWidget* AEntry) {
    // The theme's are those of an entry that nobody styled.
    GtkWidgetPtr Plain = OwnWidget(gtk_entry_new());
    return !(EntryBackground(AEntry) == BackgroundOf(Plain.get()) &&
             EntryText(AEntry) == TextOf(Plain.get()));
}

}  // namespace gtktest
