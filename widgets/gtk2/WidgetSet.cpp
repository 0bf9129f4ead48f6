// The widget set over GTK+ 2: styles through gtk_widget_modify_*, sizes
// through size requests.

#include "widgets/WidgetSet.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>

#include "widgets/Callback.h"
#include "widgets/GraphicsGtk.h"

void TGdkCursorUnref::operator()(GdkCursor* ACursor) const noexcept {
    gdk_cursor_unref(ACursor);
}

namespace WidgetSet {

namespace {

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
    if (GTK_IS_LABEL(AWidget)) gtk_widget_modify_fg(AWidget, GTK_STATE_NORMAL, ATextColor);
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
// under Debian's default theme would make the bar 29 px): those give way,
// and a title drawn in less room than it asks for is centred in what it
// gets, so its text stays whole. A text taller than the bar makes it as
// tall as the text, and no taller.
struct TMenuBarHeight {
    int Height = 0;
    bool GiveWayToTitles = false;

    void SizeRequest(GtkWidget* AMenuBar, GtkRequisition* ASize) {
        ASize->height = GiveWayToTitles ? std::max(Height, TitlesHeight(AMenuBar)) : Height;
    }

    static int TitlesHeight(GtkWidget* AMenuBar) {
        int TextHeight = 0;
        GListPtr Items(gtk_container_get_children(GTK_CONTAINER(AMenuBar)));
        for (GList* Item = Items.get(); Item; Item = Item->next)
            if (GtkWidget* Title = gtk_bin_get_child(GTK_BIN(Item->data))) {
                GtkRequisition TitleSize;
                gtk_widget_size_request(Title, &TitleSize);
                TextHeight = std::max(TextHeight, TitleSize.height);
            }
        return TextHeight;
    }
};

}  // namespace

const char* Name() noexcept {
    return "gtk2";
}

void PrepareControl(GtkWidget*) {}

// GTK+ 2 restyles its widgets when a setting changes, before the program hears of it.
void TakeStyleChanges(GtkWidget*) {}

GtkWidget* NewVerticalBox(int ASpacing) {
    return gtk_vbox_new(FALSE, ASpacing);
}

void ShowFont(GtkWidget* AWidget, const TFont& AFont) {
    PangoFontPtr Font = ToPangoFont(AFont);
    const GdkColor Color = ToGdkColor(AFont.Color());
    ShowFontTree(AWidget, Font.get(), IsThemeColor(AFont.Color()) ? nullptr : &Color);
}

PangoFontPtr ShownFont(GtkWidget* ALabel) {
    gtk_widget_ensure_style(ALabel);
    return PangoFontPtr(pango_font_description_copy(gtk_widget_get_style(ALabel)->font_desc));
}

void ShowTextFont(GtkWidget* ALabel, const PangoFontDescription* AFont) {
    gtk_widget_modify_font(ALabel, const_cast<PangoFontDescription*>(AFont));
}

void ShowEditColors(GtkWidget* AEntry, TColor ABackground, TColor AText) {
    const GdkColor Background = ToGdkColor(ABackground), Text = ToGdkColor(AText);
    gtk_widget_modify_base(AEntry, GTK_STATE_NORMAL,
                           IsThemeColor(ABackground) ? nullptr : &Background);
    // An entry draws its text in the style's text colour, not the foreground.
    gtk_widget_modify_text(AEntry, GTK_STATE_NORMAL, IsThemeColor(AText) ? nullptr : &Text);
}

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
    }
    Held->Height = AHeight;
    Held->GiveWayToTitles = AGiveWayToTitles;
    gtk_widget_queue_resize(AMenuBar);
}

GtkWidget* AddPaddedBox(GtkWidget* AFrame, int AHorizontalPadding) {
    GtkWidget* Padding = gtk_alignment_new(0.0f, 0.0f, 1.0f, 1.0f);
    const auto Side = static_cast<guint>(AHorizontalPadding);
    gtk_alignment_set_padding(GTK_ALIGNMENT(Padding), 0, 0, Side, Side);
    gtk_container_add(GTK_CONTAINER(AFrame), Padding);
    gtk_widget_show(Padding);
    return Padding;
}

GtkWidget* NewEqualGrid(int ARows, int AColumns) {
    return gtk_table_new(static_cast<guint>(ARows), static_cast<guint>(AColumns), TRUE);
}

void AttachToGrid(GtkWidget* AGrid, GtkWidget* AChild, int AColumn, int ARow) {
    const auto Column = static_cast<guint>(AColumn), Row = static_cast<guint>(ARow);
    gtk_table_attach_defaults(GTK_TABLE(AGrid), AChild, Column, Column + 1, Row, Row + 1);
}

void SetFocusChain(GtkWidget* AContainer, const std::vector<GtkWidget*>& AWidgets) {
    GList* Widgets = nullptr;
    for (auto It = AWidgets.rbegin(); It != AWidgets.rend(); ++It)
        Widgets = g_list_prepend(Widgets, *It);
    GListPtr Holder(Widgets);
    gtk_container_set_focus_chain(GTK_CONTAINER(AContainer), Holder.get());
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

GdkCursorPtr NewCursor(TCursor ACursor) {
    if (ACursor == crHandPoint) return GdkCursorPtr(gdk_cursor_new(GDK_HAND2));
    return nullptr;
}

std::string OpenCaption() {
    return GTK_STOCK_OPEN;
}

std::string CancelCaption() {
    return GTK_STOCK_CANCEL;
}

void ShowDialogCaption(GtkWidget* AButton, const std::string& ACaption) {
    // A stock item, as gtk_dialog_add_button makes it: it speaks the
    // desktop's language, like GTK's own dialogs.
    g_object_set(AButton, "label", ACaption.c_str(), "use-stock", TRUE, "use-underline", TRUE,
                 nullptr);
}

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

void ScaleTextOnce() {
    // GTK+ 2 draws at one scale: the resolution's alone.
}

int DesktopPixelsPerInch() {
    // Whether the desktop tells its resolution: through an XSETTINGS
    // manager (Xft/DPI, as GNOME, MATE, Xfce and Cinnamon do) or the Xft.dpi
    // resource. Without either GDK guesses one from the monitor's size in
    // millimetres, which no desktop has chosen.
    GdkScreen* Screen = gdk_screen_get_default();
    if (!Screen) return 0;
    Display* XDisplay = GDK_SCREEN_XDISPLAY(Screen);
    const std::string Selection = "_XSETTINGS_S" + std::to_string(gdk_screen_get_number(Screen));
    const Atom Manager = XInternAtom(XDisplay, Selection.c_str(), True);
    const bool Told = (Manager != None && XGetSelectionOwner(XDisplay, Manager) != None) ||
                      XGetDefault(XDisplay, "Xft", "dpi") != nullptr;
    const double Resolution = Told ? gdk_screen_get_resolution(Screen) : 0;
    return Resolution > 0 ? static_cast<int>(std::lround(Resolution)) : 0;
}

guint32 ServerTime(GdkWindow* AToplevel) {
    return gdk_x11_get_server_time(AToplevel);
}

}  // namespace WidgetSet
