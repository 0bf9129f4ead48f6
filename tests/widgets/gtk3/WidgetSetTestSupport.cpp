#include "tests/widgets/WidgetSetTestSupport.h"

#include <stdexcept>

#include <X11/extensions/XInput2.h>
#include <gdk/gdkx.h>

#include <cmath>
#include <memory>
#include <utility>

namespace gtktest {

void LayOut(GtkWidget* AWindow, const GtkAllocation& ABox) {
    SizeAsked(AWindow);
    GtkAllocation Box = ABox;
    gtk_widget_size_allocate(AWindow, &Box);
}

GtkRequisition SizeAsked(GtkWidget* AWidget) {
    GtkRequisition Minimum, Natural;
    gtk_widget_get_preferred_size(AWidget, &Minimum, &Natural);
    return Minimum;
}

bool EditTextArea(GtkWidget* AEntry, GdkRectangle& AArea) {
    if (!gtk_widget_get_realized(AEntry)) return false;
    gtk_entry_get_text_area(GTK_ENTRY(AEntry), &AArea);
    return true;
}

GdkWindow* EditTextWindow(GtkWidget* AEntry) {
    // GTK 3's entry draws on its parent's window and takes input through a
    // child window of that one that belongs to it.
    return InputWindowOf(AEntry);
}

namespace {

TRgb ToRgb(const GdkRGBA& AColor) {
    auto Channel = [](double AValue) { return static_cast<int>(std::lround(AValue * 255.0)); };
    return {Channel(AColor.red), Channel(AColor.green), Channel(AColor.blue)};
}

// The colours come from CSS: the theme's, and the program's own style of
// each widget above it.
TRgb BackgroundOf(GtkWidget* AWidget) {
    // GTK brings a changed style up to date when it next draws: now.
    gtk_widget_reset_style(AWidget);
    GtkStyleContext* Context = gtk_widget_get_style_context(AWidget);
    GdkRGBA* Color = nullptr;
    gtk_style_context_get(Context, gtk_style_context_get_state(Context),
                          GTK_STYLE_PROPERTY_BACKGROUND_COLOR, &Color, nullptr);
    const TRgb Rgb = Color ? ToRgb(*Color) : TRgb{};
    if (Color) gdk_rgba_free(Color);
    return Rgb;
}

TRgb TextOf(GtkWidget* AWidget) {
    gtk_widget_reset_style(AWidget);
    GtkStyleContext* Context = gtk_widget_get_style_context(AWidget);
    GdkRGBA Color;
    gtk_style_context_get_color(Context, gtk_style_context_get_state(Context), &Color);
    return ToRgb(Color);
}

// A colour no theme uses, given for a while as a theme would give it,
// above the theme and below the program's own style: where it shows, the
// program left the theme's colour.
constexpr TRgb Probe{1, 2, 3};

struct TProbeStyle {
    GtkWidget* Widget;
    GObjectPtr<GtkCssProvider> Provider{gtk_css_provider_new()};

    TProbeStyle(GtkWidget* AWidget, const char* ARules) : Widget(AWidget) {
        gtk_css_provider_load_from_data(Provider.get(), ARules, -1, nullptr);
        gtk_style_context_add_provider(gtk_widget_get_style_context(Widget),
                                       GTK_STYLE_PROVIDER(Provider.get()),
                                       GTK_STYLE_PROVIDER_PRIORITY_SETTINGS);
    }
    ~TProbeStyle() {
        gtk_style_context_remove_provider(gtk_widget_get_style_context(Widget),
                                          GTK_STYLE_PROVIDER(Provider.get()));
    }
    TProbeStyle(const TProbeStyle&) = delete;
    TProbeStyle& operator=(const TProbeStyle&) = delete;
};

}  // namespace

TRgb GivenRgb(TColor AColor) {
    GdkRGBA Color{};
    if (!gdk_rgba_parse(&Color, HexColourText(AColor).c_str()))
        throw std::invalid_argument("GDK reads no colour in " + HexColourText(AColor));
    return ToRgb(Color);
}

TRgb ShownBackground(GtkWidget* AWidget) {
    return BackgroundOf(AWidget);
}

TRgb ShownTextColor(GtkWidget* AWidget) {
    return TextOf(AWidget);
}

bool HasOwnBackground(GtkWidget* AWidget) {
    const TProbeStyle Theme(AWidget, "* { background-color: rgb(1,2,3); transition: none; }");
    return !(BackgroundOf(AWidget) == Probe);
}

bool HasOwnTextColor(GtkWidget* AWidget) {
    const TProbeStyle Theme(AWidget, "* { color: rgb(1,2,3); transition: none; }");
    return !(TextOf(AWidget) == Probe);
}

bool HasOwnColors(GtkWidget* AWidget) {
    return HasOwnBackground(AWidget) || HasOwnTextColor(AWidget);
}

PangoFontPtr ShownFont(GtkWidget* AWidget) {
    gtk_widget_reset_style(AWidget);
    GtkStyleContext* Context = gtk_widget_get_style_context(AWidget);
    PangoFontDescription* Font = nullptr;
    gtk_style_context_get(Context, gtk_style_context_get_state(Context), GTK_STYLE_PROPERTY_FONT,
                          &Font, nullptr);
    return PangoFontPtr(Font);
}

PangoFontPtr DefaultFont() {
    GtkWidgetPtr Plain = OwnWidget(gtk_label_new(""));
    return ShownFont(Plain.get());
}

std::optional<bool> SizeIsAbsolute(const PangoFontDescription*) {
    // CSS computes every font size to pixels, and GTK 3's style hands it
    // back in points at the screen's resolution: the unit it was given in is
    // gone.
    return std::nullopt;
}

TAlignment AlignmentOf(GtkWidget* AWidget) {
    if (GTK_IS_LABEL(AWidget))
        return {gtk_label_get_xalign(GTK_LABEL(AWidget)), gtk_label_get_yalign(GTK_LABEL(AWidget))};
    // Other widgets stand in their box by their own alignment.
    auto Place = [](GtkAlign AAlign) {
        switch (AAlign) {
            case GTK_ALIGN_START:
                return 0.0f;
            case GTK_ALIGN_END:
                return 1.0f;
            case GTK_ALIGN_CENTER:
                return 0.5f;
            default:
                return -1.0f;  // fills its box: no place of its own
        }
    };
    return {Place(gtk_widget_get_halign(AWidget)), Place(gtk_widget_get_valign(AWidget))};
}

bool InNormalState(GtkWidget* AWidget) {
    // The text's direction and a window in the background are no state of
    // the widget's own.
    const auto Flags = gtk_widget_get_state_flags(AWidget);
    return (Flags & (GTK_STATE_FLAG_ACTIVE | GTK_STATE_FLAG_PRELIGHT | GTK_STATE_FLAG_SELECTED |
                     GTK_STATE_FLAG_INSENSITIVE)) == 0;
}

GtkWidget* ButtonRow(GtkDialog* ADialog) {
    // The parent of the buttons that give a response: GTK 3 keeps the
    // action area for them but no longer hands it out.
    struct TSearch {
        GtkDialog* Dialog;
        GtkWidget* Row = nullptr;
        static void Visit(GtkWidget* AWidget, gpointer AData) {
            auto* Search = static_cast<TSearch*>(AData);
            if (Search->Row) return;
            if (GTK_IS_BUTTON(AWidget) &&
                gtk_dialog_get_response_for_widget(Search->Dialog, AWidget) != GTK_RESPONSE_NONE) {
                Search->Row = gtk_widget_get_parent(AWidget);
                return;
            }
            if (GTK_IS_CONTAINER(AWidget))
                gtk_container_forall(GTK_CONTAINER(AWidget), Visit, AData);
        }
    } Search{ADialog};
    gtk_container_forall(GTK_CONTAINER(ADialog), TSearch::Visit, &Search);
    return Search.Row;
}

GtkWidgetPtr NewOpenButton() {
    // GTK 3's own dialogs name it in GTK's translation, with a mnemonic.
    return OwnWidget(gtk_button_new_with_mnemonic(g_dgettext("gtk30", "_Open")));
}

std::vector<GtkWidget*> TabOrder(GtkWidget* AContainer) {
    // GTK 3 hands out no focus chain: Tab is pressed, from no focus, until
    // the focus leaves the container, and each child it lands in is noted.
    std::vector<GtkWidget*> Order;
    GtkWidget* Top = gtk_widget_get_toplevel(AContainer);
    if (!GTK_IS_WINDOW(Top)) return Order;
    // GTK 3 moves the focus only among drawable widgets: a window not shown
    // is mapped for the walk (GTK's own state; nothing waits on the server).
    const bool WasMapped = gtk_widget_get_mapped(Top);
    if (!WasMapped) gtk_widget_show(Top);
    gtk_window_set_focus(GTK_WINDOW(Top), nullptr);
    gtk_container_set_focus_child(GTK_CONTAINER(AContainer), nullptr);
    for (int Step = 0; Step < 100 && gtk_widget_child_focus(AContainer, GTK_DIR_TAB_FORWARD);
         ++Step) {
        GtkWidget* Child = gtk_window_get_focus(GTK_WINDOW(Top));
        while (Child && gtk_widget_get_parent(Child) != AContainer)
            Child = gtk_widget_get_parent(Child);
        if (!Child) break;
        if (Order.empty() || Order.back() != Child) Order.push_back(Child);
    }
    gtk_window_set_focus(GTK_WINDOW(Top), nullptr);
    gtk_container_set_focus_child(GTK_CONTAINER(AContainer), nullptr);
    if (!WasMapped) gtk_widget_hide(Top);
    return Order;
}

GdkCursorType ShapeOf(GdkCursor* ACursor) {
    const GdkCursorType Type = gdk_cursor_get_cursor_type(ACursor);
    if (Type != GDK_CURSOR_IS_PIXMAP) return Type;
    // A cursor made from a name: the display hands out one X cursor a name.
    const std::pair<const char*, GdkCursorType> Named[] = {{"pointer", GDK_HAND2},
                                                           {"wait", GDK_WATCH}};
    for (const auto& [Name, Shape] : Named) {
        GObjectPtr<GdkCursor> Other(
            gdk_cursor_new_from_name(gdk_cursor_get_display(ACursor), Name));
        if (Other && gdk_x11_cursor_get_xcursor(Other.get()) == gdk_x11_cursor_get_xcursor(ACursor))
            return Shape;
    }
    return Type;
}

bool HasTextAttributes(GtkLabel* ALabel) {
    // GTK 3 gives the layout the attributes of the label's CSS style too
    // (letter spacing, font features): only an underline or a strike-out
    // counts.
    auto Marks = [](PangoAttrList* AList) {
        if (!AList) return false;
        PangoAttrIterator* Raw = pango_attr_list_get_iterator(AList);
        const std::unique_ptr<PangoAttrIterator, void (*)(PangoAttrIterator*)> Iterator(
            Raw, pango_attr_iterator_destroy);
        do {
            for (PangoAttrType Type : {PANGO_ATTR_UNDERLINE, PANGO_ATTR_STRIKETHROUGH}) {
                auto* Mark = reinterpret_cast<PangoAttrInt*>(pango_attr_iterator_get(Raw, Type));
                if (Mark && Mark->value != 0) return true;
            }
        } while (pango_attr_iterator_next(Raw));
        return false;
    };
    return Marks(gtk_label_get_attributes(ALabel)) ||
           Marks(pango_layout_get_attributes(gtk_label_get_layout(ALabel)));
}

bool IsTooltipWindow(GtkWidget* AWindow) {
    return std::string(G_OBJECT_TYPE_NAME(AWindow)) == "GtkTooltipWindow";
}

bool IsButtonRelease(const void* AXEvent, unsigned AButton) {
    // GDK has fetched a generic event's data before its filters run.
    const auto* Event = static_cast<const XEvent*>(AXEvent);
    if (Event->type != GenericEvent || Event->xcookie.evtype != XI_ButtonRelease ||
        !Event->xcookie.data)
        return false;
    int Opcode = 0, FirstEvent = 0, FirstError = 0;
    if (!XQueryExtension(Event->xcookie.display, "XInputExtension", &Opcode, &FirstEvent,
                         &FirstError) ||
        Event->xcookie.extension != Opcode)
        return false;
    const auto* Device = static_cast<const XIDeviceEvent*>(Event->xcookie.data);
    return Device->detail == static_cast<int>(AButton);
}

GdkDevice* PointerDevice() {
    return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
}

bool AccessibilityLoadsAsModule() {
    // GTK 3's accessibility is built into GTK itself.
    return false;
}

}  // namespace gtktest
