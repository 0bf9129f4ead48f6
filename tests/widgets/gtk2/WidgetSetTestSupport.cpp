/*
 * Reads back from GTK+ 2 what the widget tests compare: sizes, colours, fonts, focus order,
 * cursors and raw X events. A requested colour, parsed by GDK, and a colour taken from a widget's
 * style both pass through ToRgb, so the two compare directly. Whether a colour was set on the
 * widget itself is read from its modifier style through OwnFlags, not from the colour shown.
 */
#include "tests/widgets/WidgetSetTestSupport.h"

#include <stdexcept>

#include <X11/Xlib.h>

namespace gtktest {

void LayOut(GtkWidget* AWindow, const GtkAllocation& ABox) {
    // GTK+ 2 containers share out space by the sizes their children last requested, so the request
    // has to come before the allocation; its result is not needed here.
    SizeAsked(AWindow);
    GtkAllocation Box = ABox;
    gtk_widget_size_allocate(AWindow, &Box);
}

GtkRequisition SizeAsked(GtkWidget* AWidget) {
    GtkRequisition Wanted;
    gtk_widget_size_request(AWidget, &Wanted);
    return Wanted;
}

bool EditTextArea(GtkWidget* AEntry, GdkRectangle& AArea) {
    GdkWindow* Text = EditTextWindow(AEntry);
    // The entry has no text window until it is realized; AArea is then left untouched.
    if (!Text) return false;
    gdk_window_get_position(Text, &AArea.x, &AArea.y);
    gdk_drawable_get_size(Text, &AArea.width, &AArea.height);
    return true;
}

GdkWindow* EditTextWindow(GtkWidget* AEntry) {
    return gtk_entry_get_text_window(GTK_ENTRY(AEntry));
}

namespace {

// A channel that no 8-bit value gives (the 16 bits are not one byte twice)
// reads as 1000 and more, so that it matches no 8-bit value and two such
// channels match only when they are the same.
int Channel(guint16 AValue) {
    // 257 is 0x101, so a doubled byte divides evenly: 0x8080 (32896) gives 128, while 0x8000
    // (32768) leaves a remainder and gives 33768.
    return AValue % 257 == 0 ? AValue / 257 : 1000 + AValue;
}

TRgb ToRgb(const GdkColor& AColor) {
    return {Channel(AColor.red), Channel(AColor.green), Channel(AColor.blue)};
}

// An entry is drawn in the style's base and text colours, other widgets in
// its background and foreground.
GtkRcFlags OwnFlags(GtkWidget* AWidget) {
    // The modifier style records only what was set on this widget, so colours coming from the
    // theme leave these flags clear.
    return gtk_widget_get_modifier_style(AWidget)->color_flags[GTK_STATE_NORMAL];
}

}  // namespace

TRgb GivenRgb(TColor AColor) {
    GdkColor Color{};
    // Without the throw, a failed parse would pass for black, the zeroed Color.
    if (!gdk_color_parse(HexColourText(AColor).c_str(), &Color))
        throw std::invalid_argument("GDK reads no colour in " + HexColourText(AColor));
    return ToRgb(Color);
}

TRgb ShownBackground(GtkWidget* AWidget) {
    GtkStyle* Style = gtk_widget_get_style(AWidget);
    return ToRgb(GTK_IS_ENTRY(AWidget) ? Style->base[GTK_STATE_NORMAL]
                                       : Style->bg[GTK_STATE_NORMAL]);
}

TRgb ShownTextColor(GtkWidget* AWidget) {
    GtkStyle* Style = gtk_widget_get_style(AWidget);
    return ToRgb(GTK_IS_ENTRY(AWidget) ? Style->text[GTK_STATE_NORMAL]
                                       : Style->fg[GTK_STATE_NORMAL]);
}

bool HasOwnBackground(GtkWidget* AWidget) {
    return (OwnFlags(AWidget) & (GTK_IS_ENTRY(AWidget) ? GTK_RC_BASE : GTK_RC_BG)) != 0;
}

bool HasOwnTextColor(GtkWidget* AWidget) {
    return (OwnFlags(AWidget) & (GTK_IS_ENTRY(AWidget) ? GTK_RC_TEXT : GTK_RC_FG)) != 0;
}

bool HasOwnColors(GtkWidget* AWidget) {
    // Wider than the two checks above: a bg colour set on an entry counts here, though
    // HasOwnBackground looks only at its base.
    return OwnFlags(AWidget) != 0;
}

PangoFontPtr ShownFont(GtkWidget* AWidget) {
    gtk_widget_ensure_style(AWidget);
    // The style owns font_desc, so the caller gets a copy to free.
    return PangoFontPtr(pango_font_description_copy(gtk_widget_get_style(AWidget)->font_desc));
}

PangoFontPtr DefaultFont() {
    return PangoFontPtr(pango_font_description_copy(gtk_widget_get_default_style()->font_desc));
}

std::optional<bool> SizeIsAbsolute(const PangoFontDescription* AShown) {
    return pango_font_description_get_size_is_absolute(AShown) != FALSE;
}

TAlignment AlignmentOf(GtkWidget* AWidget) {
    TAlignment Alignment;
    gtk_misc_get_alignment(GTK_MISC(AWidget), &Alignment.X, &Alignment.Y);
    return Alignment;
}

bool InNormalState(GtkWidget* AWidget) {
    return gtk_widget_get_state(AWidget) == GTK_STATE_NORMAL;
}

GtkWidget* ButtonRow(GtkDialog* ADialog) {
    return gtk_dialog_get_action_area(ADialog);
}

GtkWidgetPtr NewOpenButton() {
    return OwnWidget(gtk_button_new_from_stock(GTK_STOCK_OPEN));
}

std::vector<GtkWidget*> TabOrder(GtkWidget* AContainer) {
    // The focus chain the container was given; without one Tab goes by
    // GTK's own order, which no window of the program relies on.
    std::vector<GtkWidget*> Order;
    GList* Raw = nullptr;
    if (!gtk_container_get_focus_chain(GTK_CONTAINER(AContainer), &Raw)) return Order;
    // The list is the caller's to free, the widgets in it are not.
    GListPtr Chain(Raw);
    for (GList* Item = Raw; Item; Item = Item->next) Order.push_back(GTK_WIDGET(Item->data));
    return Order;
}

GdkCursorType ShapeOf(GdkCursor* ACursor) {
    return gdk_cursor_get_cursor_type(ACursor);
}

bool HasTextAttributes(GtkLabel* ALabel) {
    // The label's own list leaves out attributes that come from markup; the layout has those too.
    return gtk_label_get_attributes(ALabel) ||
           pango_layout_get_attributes(gtk_label_get_layout(ALabel));
}

bool IsTooltipWindow(GtkWidget* AWindow) {
    return std::string(gtk_widget_get_name(AWindow)) == "gtk-tooltip";
}

bool IsButtonRelease(const void* AXEvent, unsigned AButton) {
    const auto* Event = static_cast<const XEvent*>(AXEvent);
    // The type is tested first because xbutton is a union member, valid only for button events.
    return Event->type == ButtonRelease && Event->xbutton.button == AButton;
}

GdkDevice* PointerDevice() {
    return gdk_device_get_core_pointer();
}

bool AccessibilityLoadsAsModule() {
    return true;
}

}  // namespace gtktest
