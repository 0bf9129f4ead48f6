// GTK+ 2's styles: through gtk_widget_modify_* on each widget.

#include "widgets/gtk/GtkStyle.h"

#include <algorithm>

#include "widgets/gtk/GtkCallback.h"
#include "widgets/gtk/GtkFonts.h"

namespace Style {

namespace {

// Where a widget keeps the font ShowFont gave it, to go back to after a fit.
const char* const AskedFontKey = "sumvero-asked-font";

GdkColor ToGdkColor(TColor AColor) {
    // GDK channels are 16 bits: 0xFF becomes 0xFFFF.
    GdkColor Color{};
    Color.red = static_cast<guint16>(RedOf(AColor) * 257);
    Color.green = static_cast<guint16>(GreenOf(AColor) * 257);
    Color.blue = static_cast<guint16>(BlueOf(AColor) * 257);
    return Color;
}

void ShowFontTree(GtkWidget* AWidget, const PangoFontDescription* AFont,
                  const GdkColor* ATextColor) {
    gtk_widget_modify_font(AWidget, const_cast<PangoFontDescription*>(AFont));
    if (GTK_IS_LABEL(AWidget)) {
        gtk_widget_modify_fg(AWidget, GTK_STATE_NORMAL, ATextColor);
        g_object_set_data_full(
            G_OBJECT(AWidget), AskedFontKey, pango_font_description_copy(AFont),
            [](gpointer AData) {
                pango_font_description_free(static_cast<PangoFontDescription*>(AData));
            });
    }
    if (GTK_IS_FRAME(AWidget)) {
        if (GtkWidget* Caption = gtk_frame_get_label_widget(GTK_FRAME(AWidget)))
            ShowFontTree(Caption, AFont, ATextColor);
    }
    if (GTK_IS_CONTAINER(AWidget)) {
        GListPtr Children(gtk_container_get_children(GTK_CONTAINER(AWidget)));
        for (GList* Item = Children.get(); Item; Item = Item->next)
            ShowFontTree(GTK_WIDGET(Item->data), AFont, ATextColor);
    }
}

// The bar keeps its height while its titles' text fits in it, whatever the
// theme's frame and padding around the titles ask for beyond it (Noto Sans
// under Debian's default theme would make the bar 29 px): those give way. A
// text taller than the bar makes it as tall as the text, and no taller.
struct TMenuBarHeight {
    int Height = 0;
    bool GiveWayToTitles = false;

    void SizeRequest(GtkWidget* AMenuBar, GtkRequisition* ASize) {
        ASize->height = GiveWayToTitles ? std::max(Height, TitlesHeight(AMenuBar)) : Height;
    }

    // GTK gives each title the bar's height less the bar's frame and
    // padding, and the title's text that less the item's own: both can be
    // less than the text, whose letters then stand out of the item and are
    // cut off where the text's box ends. Each takes what the text needs
    // instead (of the bar's room, and of the item's), placed where GTK
    // centres the text (rounded down), so that it is drawn where it was.
    void SizeAllocate(GtkWidget* AMenuBar, GtkAllocation* ABar) {
        // The titles' places are in the bar's own window.
        const int BarTop = gtk_widget_get_has_window(AMenuBar) ? 0 : ABar->y;
        GListPtr Items(gtk_container_get_children(GTK_CONTAINER(AMenuBar)));
        for (GList* Item = Items.get(); Item; Item = Item->next) {
            GtkWidget* Title = GTK_WIDGET(Item->data);
            GtkWidget* Text = gtk_bin_get_child(GTK_BIN(Title));
            if (!Text || !gtk_widget_get_visible(Title)) continue;
            const int Needed = TextHeight(Title);
            const GtkAllocation Room = GrowAroundText(Title, Needed, BarTop, ABar->height);
            GrowAroundText(Text, Needed, Room.y, Room.height);
        }
    }

    // AWidget at least ANeeded high (as far as ARoomHeight from ARoomTop
    // allows), centred as GTK centres a text in it; its allocation.
    static GtkAllocation GrowAroundText(GtkWidget* AWidget, int ANeeded, int ARoomTop,
                                        int ARoomHeight) {
        GtkAllocation Box;
        gtk_widget_get_allocation(AWidget, &Box);
        const int Needed = std::min(ANeeded, ARoomHeight);
        if (Box.height >= Needed) return Box;
        const int Top = Box.y + FloorHalf(Box.height - Needed);
        Box.y = std::clamp(Top, ARoomTop, ARoomTop + ARoomHeight - Needed);
        Box.height = Needed;
        gtk_widget_size_allocate(AWidget, &Box);
        return Box;
    }

    static int FloorHalf(int AValue) { return AValue >= 0 ? AValue / 2 : -((1 - AValue) / 2); }

    // What a title's text asks for, without the item's own frame.
    static int TextHeight(GtkWidget* AItem) {
        GtkWidget* Text = gtk_bin_get_child(GTK_BIN(AItem));
        if (!Text) return 0;
        GtkRequisition Size;
        gtk_widget_size_request(Text, &Size);
        return Size.height;
    }

    static int TitlesHeight(GtkWidget* AMenuBar) {
        int Tallest = 0;
        GListPtr Items(gtk_container_get_children(GTK_CONTAINER(AMenuBar)));
        for (GList* Item = Items.get(); Item; Item = Item->next)
            Tallest = std::max(Tallest, TextHeight(GTK_WIDGET(Item->data)));
        return Tallest;
    }
};

}  // namespace

void PrepareControl(GtkWidget*, const TScale&) {}

// GTK+ 2 restyles its widgets when a setting changes, before the program hears of it.
void TakeStyleChanges(GtkWidget*) {}

void ShowFont(GtkWidget* AWidget, const TFont& AFont) {
    PangoFontPtr Font = ToPangoFont(AFont);
    const GdkColor Color = ToGdkColor(AFont.Color());
    ShowFontTree(AWidget, Font.get(), IsThemeColor(AFont.Color()) ? nullptr : &Color);
}

PangoFontPtr ShownFont(GtkWidget* ALabel) {
    gtk_widget_ensure_style(ALabel);
    return PangoFontPtr(pango_font_description_copy(gtk_widget_get_style(ALabel)->font_desc));
}

void ShowFittedFont(GtkWidget* ALabel, const PangoFontDescription* AFont) {
    if (!AFont) {
        AFont = static_cast<const PangoFontDescription*>(
            g_object_get_data(G_OBJECT(ALabel), AskedFontKey));
        if (!AFont) return;  // never given a font: it shows the theme's
    }
    gtk_widget_modify_font(ALabel, const_cast<PangoFontDescription*>(AFont));
}

void ShowEditColors(GtkWidget* AEntry, TColor ABackground, TColor AText) {
    const GdkColor Background = ToGdkColor(ABackground), Text = ToGdkColor(AText);
    gtk_widget_modify_base(AEntry, GTK_STATE_NORMAL,
                           IsThemeColor(ABackground) ? nullptr : &Background);
    // An entry draws its text in the style's text colour, not the foreground.
    gtk_widget_modify_text(AEntry, GTK_STATE_NORMAL, IsThemeColor(AText) ? nullptr : &Text);
}

void AlignLeft(GtkWidget* AWidget, float AYAlign) {
    gtk_misc_set_alignment(GTK_MISC(AWidget), 0.0f, AYAlign);
}

void HoldMenuBarHeight(GtkWidget* AMenuBar, int AHeight, bool AGiveWayToTitles) {
    auto* Held =
        static_cast<TMenuBarHeight*>(g_object_get_data(G_OBJECT(AMenuBar), "sumvero-held"));
    if (!Held) {
        Held = new TMenuBarHeight;
        g_object_set_data_full(G_OBJECT(AMenuBar), "sumvero-held", Held,
                               [](gpointer AData) { delete static_cast<TMenuBarHeight*>(AData); });
        g_signal_connect(AMenuBar, "size-request", SignalCallback<&TMenuBarHeight::SizeRequest>(),
                         Held);
        g_signal_connect_after(AMenuBar, "size-allocate",
                               SignalCallback<&TMenuBarHeight::SizeAllocate>(), Held);
    }
    Held->Height = AHeight;
    Held->GiveWayToTitles = AGiveWayToTitles;
    gtk_widget_queue_resize(AMenuBar);
}

}  // namespace Style
