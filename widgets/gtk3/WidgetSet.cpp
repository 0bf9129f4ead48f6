// The widget set over GTK 3: styles through a CSS provider of each
// control's own (never the whole screen's), sizes through preferred sizes.

#include "widgets/WidgetSet.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <sstream>

#include "widgets/Callback.h"
#include "widgets/GraphicsGtk.h"

void TGdkCursorUnref::operator()(GdkCursor* ACursor) const noexcept {
    g_object_unref(ACursor);
}

namespace WidgetSet {

namespace {

// GTK 3 hands a widget a changed style when it next lays the window out (one
// not shown yet: once it is realized); the program measures a text in its
// new font at once, as GTK+ 2 lets it, so the widget is given it now.
void TakeStyleNow(GtkWidget* AWidget) {
    gtk_widget_reset_style(AWidget);
    g_signal_emit_by_name(AWidget, "style-updated");
}

// The parts of a widget's own style sheet, in the order they are given to
// GTK: a later part's rules win over an earlier one's of the same weight (a
// fitted size over the control's font).
enum class TStylePart { Size, Font, FittedFont, Colours, Count };

// One widget's own style sheet, made of its parts, kept on the widget and
// given to GTK as one provider.
class TWidgetStyle {
public:
    static TWidgetStyle& Of(GtkWidget* AWidget) {
        auto* Style = static_cast<TWidgetStyle*>(g_object_get_data(G_OBJECT(AWidget), Key));
        if (!Style) {
            Style = new TWidgetStyle(AWidget);
            g_object_set_data_full(G_OBJECT(AWidget), Key, Style, [](gpointer AData) {
                delete static_cast<TWidgetStyle*>(AData);
            });
            // Above the theme and the user's settings.ini, below the user's
            // own gtk.css: as a program's own style.
            gtk_style_context_add_provider(gtk_widget_get_style_context(AWidget),
                                           GTK_STYLE_PROVIDER(Style->FProvider.get()),
                                           GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        }
        return *Style;
    }

    void Set(TStylePart APart, std::string ARules) {
        std::string& Part = FParts[static_cast<std::size_t>(APart)];
        if (Part == ARules) return;
        Part = std::move(ARules);
        std::string Sheet;
        for (const std::string& Rules : FParts) Sheet += Rules;
        gtk_css_provider_load_from_data(FProvider.get(), Sheet.c_str(), -1, nullptr);
        TakeStyleNow(FWidget);
    }

private:
    explicit TWidgetStyle(GtkWidget* AWidget) : FWidget(AWidget) {}

    static constexpr const char* Key = "sumvero-style";
    // The widget keeps the style as its data: it outlives the style.
    GtkWidget* FWidget;
    GObjectPtr<GtkCssProvider> FProvider{gtk_css_provider_new()};
    std::array<std::string, static_cast<std::size_t>(TStylePart::Count)> FParts;
};

std::string CssColor(TColor AColor) {
    std::ostringstream Text;
    Text << "rgb(" << RedOf(AColor) << ',' << GreenOf(AColor) << ',' << BlueOf(AColor) << ')';
    return Text.str();
}

// A font as CSS declarations: only what the font sets, so that the rest
// comes from the theme as GTK+ 2 merges a font description.
std::string CssFont(const PangoFontDescription* AFont) {
    std::ostringstream Text;
    const auto Set = pango_font_description_get_set_fields(AFont);
    if (Set & PANGO_FONT_MASK_FAMILY)
        Text << "font-family: \"" << pango_font_description_get_family(AFont) << "\";";
    if (Set & PANGO_FONT_MASK_SIZE) {
        const double Size =
            static_cast<double>(pango_font_description_get_size(AFont)) / PANGO_SCALE;
        Text << "font-size: " << Size
             << (pango_font_description_get_size_is_absolute(AFont) ? "px;" : "pt;");
    }
    if (Set & PANGO_FONT_MASK_WEIGHT)
        Text << "font-weight: " << static_cast<int>(pango_font_description_get_weight(AFont))
             << ';';
    if (Set & PANGO_FONT_MASK_STYLE)
        Text << "font-style: "
             << (pango_font_description_get_style(AFont) == PANGO_STYLE_ITALIC ? "italic"
                                                                               : "normal")
             << ';';
    return Text.str();
}

// Tab order: GTK 3 has no focus chain that is not deprecated, so the
// container's "focus" moves through the list itself.
struct TFocusChain {
    std::vector<GtkWidget*> Widgets;

    int Focus(GtkWidget* AContainer, GtkDirectionType ADirection) {
        if (ADirection != GTK_DIR_TAB_FORWARD && ADirection != GTK_DIR_TAB_BACKWARD) return FALSE;
        // The chain decides alone: past its end the focus leaves the
        // container, as with GTK+ 2's focus chain, instead of GTK's own
        // order taking it back to a control inside.
        g_signal_stop_emission_by_name(AContainer, "focus");
        if (Widgets.empty()) return FALSE;
        const bool Forward = ADirection == GTK_DIR_TAB_FORWARD;
        GtkWidget* Current = gtk_container_get_focus_child(GTK_CONTAINER(AContainer));
        auto At = Widgets.end();
        for (auto It = Widgets.begin(); It != Widgets.end(); ++It)
            if (*It == Current) At = It;
        const int Count = static_cast<int>(Widgets.size());
        int Index =
            At == Widgets.end() ? (Forward ? -1 : Count) : static_cast<int>(At - Widgets.begin());
        // The focus may move inside the focused control first (a radio
        // group). A control that holds the focus itself has nothing inside
        // to move to; asked anyway, a button takes the focus again while its
        // window is not the active one, and Tab would never leave it.
        if (At != Widgets.end() && !gtk_widget_is_focus(*At) &&
            gtk_widget_child_focus(*At, ADirection))
            return TRUE;
        for (Index += Forward ? 1 : -1; Index >= 0 && Index < Count; Index += Forward ? 1 : -1)
            if (gtk_widget_child_focus(Widgets[static_cast<std::size_t>(Index)], ADirection))
                return TRUE;
        return FALSE;
    }
};

}  // namespace

const char* Name() noexcept {
    return "gtk3";
}

void PrepareControl(GtkWidget* AWidget) {
    // A theme's buttons and entries ask for more than the described sizes
    // (Adwaita's entry is 34 px high); this control takes its own size, its
    // text whole inside, and draws nothing outside it (a theme's shadow).
    TWidgetStyle::Of(AWidget).Set(
        TStylePart::Size,
        "button, entry { min-height: 0; min-width: 0; padding-top: 0; padding-bottom: 0;"
        " box-shadow: none; }"
        "button { padding-left: 4px; padding-right: 4px; }"
        "entry { padding-left: 3px; padding-right: 3px; }");
}

void TakeStyleChanges(GtkWidget* AWidget) {
    TakeStyleNow(AWidget);
    // With the widgets a container keeps for itself (a menu item's title).
    if (GTK_IS_CONTAINER(AWidget))
        gtk_container_forall(
            GTK_CONTAINER(AWidget), [](GtkWidget* AChild, gpointer) { TakeStyleChanges(AChild); },
            nullptr);
}

GtkWidget* NewVerticalBox(int ASpacing) {
    return gtk_box_new(GTK_ORIENTATION_VERTICAL, ASpacing);
}

void ShowFontTree(GtkWidget* AWidget, const std::string& ARules) {
    // On each widget's own style: a child's style takes a change of its
    // parent's only when GTK next lays the window out, and a text is fitted
    // to its room before that.
    TWidgetStyle::Of(AWidget).Set(TStylePart::Font, ARules);
    // A caption fitted before in a smaller size starts from the font again.
    if (GTK_IS_LABEL(AWidget)) TWidgetStyle::Of(AWidget).Set(TStylePart::FittedFont, "");
    if (GTK_IS_FRAME(AWidget))
        if (GtkWidget* Caption = gtk_frame_get_label_widget(GTK_FRAME(AWidget)))
            ShowFontTree(Caption, ARules);
    if (GTK_IS_CONTAINER(AWidget)) {
        GListPtr Children(gtk_container_get_children(GTK_CONTAINER(AWidget)));
        for (GList* Item = Children.get(); Item; Item = Item->next)
            ShowFontTree(GTK_WIDGET(Item->data), ARules);
    }
}

void ShowFont(GtkWidget* AWidget, const TFont& AFont) {
    PangoFontPtr Font = ToPangoFont(AFont);
    std::string Rules = "* {" + CssFont(Font.get());
    if (!IsThemeColor(AFont.Color())) Rules += "color: " + CssColor(AFont.Color()) + ";";
    ShowFontTree(AWidget, Rules + "}");
}

PangoFontPtr ShownFont(GtkWidget* ALabel) {
    PangoFontDescription* Font = nullptr;
    gtk_widget_reset_style(ALabel);
    GtkStyleContext* Context = gtk_widget_get_style_context(ALabel);
    gtk_style_context_get(Context, gtk_style_context_get_state(Context), GTK_STYLE_PROPERTY_FONT,
                          &Font, nullptr);
    return PangoFontPtr(Font);
}

void ShowTextFont(GtkWidget* ALabel, const PangoFontDescription* AFont) {
    TWidgetStyle::Of(ALabel).Set(TStylePart::FittedFont, "* {" + CssFont(AFont) + "}");
}

void ShowEditColors(GtkWidget* AEntry, TColor ABackground, TColor AText) {
    // The colours change at once, as on GTK+ 2: a theme's transition would
    // fade a verdict in.
    std::string Rules = "entry { transition: none; }";
    if (!IsThemeColor(ABackground))
        Rules +=
            "entry { background-color: " + CssColor(ABackground) + "; background-image: none; }";
    if (!IsThemeColor(AText)) Rules += "entry { color: " + CssColor(AText) + "; }";
    TWidgetStyle::Of(AEntry).Set(TStylePart::Colours, Rules);
}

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

void AlignLeft(GtkWidget* AWidget, float AYAlign) {
    if (GTK_IS_LABEL(AWidget)) {
        gtk_label_set_xalign(GTK_LABEL(AWidget), 0.0f);
        gtk_label_set_yalign(GTK_LABEL(AWidget), AYAlign);
        return;
    }
    gtk_widget_set_halign(AWidget, GTK_ALIGN_START);
    gtk_widget_set_valign(AWidget, AYAlign < 0.5f ? GTK_ALIGN_START : GTK_ALIGN_CENTER);
}

void HoldMenuBarHeight(GtkWidget* AMenuBar, int AHeight, bool /*AGiveWayToTitles*/) {
    // The bar's own padding, borders and margins and its titles' give way (a
    // title's border of 1 px above and below, as Greybird, Numix and Bluebird
    // draw it, would make the bar a pixel taller under Noto Sans or
    // Cantarell); a size request holds the height, and titles that need more
    // make the bar's minimum larger.
    constexpr const char* GiveWay =
        "{ padding-top: 0; padding-bottom: 0; border-top-width: 0; border-bottom-width: 0;"
        " margin-top: 0; margin-bottom: 0; min-height: 0; }";
    TWidgetStyle::Of(AMenuBar).Set(TStylePart::Size,
                                   std::string("menubar, menubar > menuitem ") + GiveWay);
    GListPtr Items(gtk_container_get_children(GTK_CONTAINER(AMenuBar)));
    for (GList* Item = Items.get(); Item; Item = Item->next)
        TWidgetStyle::Of(GTK_WIDGET(Item->data))
            .Set(TStylePart::Size, std::string("menuitem ") + GiveWay);
    gtk_widget_set_size_request(AMenuBar, -1, AHeight);
}

GtkWidget* AddPaddedBox(GtkWidget* AFrame, int AHorizontalPadding) {
    GtkWidget* Box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_margin_start(Box, AHorizontalPadding);
    gtk_widget_set_margin_end(Box, AHorizontalPadding);
    gtk_container_add(GTK_CONTAINER(AFrame), Box);
    gtk_widget_show(Box);
    return Box;
}

GtkWidget* NewEqualGrid(int, int) {
    GtkWidget* Grid = gtk_grid_new();
    gtk_grid_set_row_homogeneous(GTK_GRID(Grid), TRUE);
    gtk_grid_set_column_homogeneous(GTK_GRID(Grid), TRUE);
    gtk_widget_set_hexpand(Grid, TRUE);
    gtk_widget_set_vexpand(Grid, TRUE);
    return Grid;
}

void AttachToGrid(GtkWidget* AGrid, GtkWidget* AChild, int AColumn, int ARow) {
    gtk_widget_set_hexpand(AChild, TRUE);
    gtk_grid_attach(GTK_GRID(AGrid), AChild, AColumn, ARow, 1, 1);
}

void SetFocusChain(GtkWidget* AContainer, const std::vector<GtkWidget*>& AWidgets) {
    auto* Chain = static_cast<TFocusChain*>(g_object_get_data(G_OBJECT(AContainer), "sumvero-tab"));
    if (!Chain) {
        Chain = new TFocusChain;
        g_object_set_data_full(G_OBJECT(AContainer), "sumvero-tab", Chain,
                               [](gpointer AData) { delete static_cast<TFocusChain*>(AData); });
        g_signal_connect(AContainer, "focus", SignalCallback<&TFocusChain::Focus>(), Chain);
    }
    Chain->Widgets = AWidgets;
}

AtkObject* AccessibleIfLoaded(GtkWidget* AWidget) {
    // GTK 3's accessibility is built in.
    return AWidget ? gtk_widget_get_accessible(AWidget) : nullptr;
}

GdkCursorPtr NewCursor(TCursor ACursor) {
    if (ACursor == crHandPoint)
        return GdkCursorPtr(gdk_cursor_new_from_name(gdk_display_get_default(), "pointer"));
    return nullptr;
}

// GTK's own translations of its own dialogs' buttons.
std::string OpenCaption() {
    return g_dgettext("gtk30", "_Open");
}

std::string CancelCaption() {
    return g_dgettext("gtk30", "_Cancel");
}

void ShowDialogCaption(GtkWidget* AButton, const std::string& ACaption) {
    g_object_set(AButton, "label", ACaption.c_str(), "use-underline", TRUE, nullptr);
}

#ifdef GDK_WINDOWING_X11
namespace {

int DesktopScale(GdkScreen* AScreen) {
    GdkDisplay* Display = gdk_screen_get_display(AScreen);
    GdkMonitor* Monitor = gdk_display_get_primary_monitor(Display);
    if (!Monitor && gdk_display_get_n_monitors(Display) > 0)
        Monitor = gdk_display_get_monitor(Display, 0);
    return Monitor ? std::max(1, gdk_monitor_get_scale_factor(Monitor)) : 1;
}

// The desktop's Xft/DPI counts device pixels; GTK takes it as the
// resolution of its scaled pixels when GDK_SCALE fixes the scale.
void TakeResolutionPerScaledPixel(GtkSettings* ASettings, GParamSpec* = nullptr,
                                  gpointer = nullptr) noexcept {
    int DesktopResolution = 0;  // in 1024ths of a pixel per inch
    g_object_get(ASettings, "gtk-xft-dpi", &DesktopResolution, nullptr);
    if (DesktopResolution <= 0) return;
    GdkScreen* Screen = gdk_screen_get_default();
    gdk_screen_set_resolution(Screen, DesktopResolution / 1024.0 / DesktopScale(Screen));
}

}  // namespace
#endif

void ScaleTextOnce() {
    // On X11, GDK_SCALE makes GDK draw every pixel as a square of device
    // pixels, and GTK then reads the desktop's resolution (Xft/DPI, in device
    // pixels, as every X desktop tells it and GTK+ 2 programs take it) per
    // scaled pixel: text at twice the size, in this program and in GTK's own
    // dialogs. GDK_DPI_SCALE is GTK's way of taking it out by hand; where the
    // user set none, the program takes it out, now and when the desktop's
    // resolution changes (after GTK's own handler, which sets it back).
    // GNOME's way of scaling (the scale through XSETTINGS, with the
    // resolution per scaled pixel beside it) and Wayland's tell GTK the
    // resolution per scaled pixel themselves.
#ifdef GDK_WINDOWING_X11
    GdkScreen* Screen = gdk_screen_get_default();
    const char* FixedScale = g_getenv("GDK_SCALE");
    if (!Screen || !GDK_IS_X11_SCREEN(Screen) || !FixedScale || !*FixedScale ||
        g_getenv("GDK_DPI_SCALE"))
        return;
    GtkSettings* Settings = gtk_settings_get_for_screen(Screen);
    TakeResolutionPerScaledPixel(Settings);
    g_signal_connect(Settings, "notify::gtk-xft-dpi", G_CALLBACK(TakeResolutionPerScaledPixel),
                     nullptr);
#endif
}

int DesktopPixelsPerInch() {
    // GTK 3's resolution counts its scaled pixels (GDK_SCALE, a Wayland
    // output's scale), which GTK multiplies by the scale itself; the program
    // scales by the resolution alone, so that no window is scaled twice. -1
    // is none told: GTK then takes 96 (no XSETTINGS, no Xft.dpi).
    GdkScreen* Screen = gdk_screen_get_default();
    if (!Screen) return 0;
    const double Resolution = gdk_screen_get_resolution(Screen);
    return Resolution > 0 ? static_cast<int>(std::lround(Resolution)) : 0;
}

guint32 ServerTime(GdkWindow* AToplevel) {
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_WINDOW(AToplevel)) return gdk_x11_get_server_time(AToplevel);
#endif
    return 0;
}

}  // namespace WidgetSet
