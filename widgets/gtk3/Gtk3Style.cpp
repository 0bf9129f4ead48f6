// GTK 3's styles: a CSS provider of each control's own (never the whole
// screen's), sizes through preferred sizes.

#include "widgets/gtk/GtkStyle.h"

#include <array>
#include <sstream>

#include "widgets/gtk/GtkCallback.h"
#include "widgets/gtk/GtkFonts.h"

namespace Style {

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

}  // namespace

void PrepareControl(GtkWidget* AWidget, const TScale& AScale) {
    // A theme's buttons and entries ask for more than the described sizes
    // (Adwaita's entry is 34 px high); this control takes its own size, its
    // text whole inside, and draws nothing outside it (a theme's shadow). A
    // label's text and a picture start at the control's corner: MATE's
    // BlackMATE pads every label and image by 3 px, which moved them off
    // their places and made the windows larger. The padding left and right
    // is designed at DefaultDesignTimePPI.
    const std::string Button = std::to_string(AScale.ShownLength(4)) + "px";
    const std::string Entry = std::to_string(AScale.ShownLength(3)) + "px";
    TWidgetStyle::Of(AWidget).Set(
        TStylePart::Size,
        "button, entry { min-height: 0; min-width: 0; padding-top: 0; padding-bottom: 0;"
        " box-shadow: none; }"
        "button { padding-left: " +
            Button + "; padding-right: " + Button +
            "; }"
            "entry { padding-left: " +
            Entry + "; padding-right: " + Entry +
            "; }"
            "label, image { padding: 0; margin: 0; }");
}

void TakeStyleChangesOfChild(GtkWidget* AChild, gpointer) {
    TakeStyleChanges(AChild);
}

void TakeStyleChanges(GtkWidget* AWidget) {
    TakeStyleNow(AWidget);
    // With the widgets a container keeps for itself (a menu item's title).
    if (GTK_IS_CONTAINER(AWidget))
        gtk_container_forall(GTK_CONTAINER(AWidget), AtEdge<TakeStyleChangesOfChild>, nullptr);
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

void ShowFittedFont(GtkWidget* ALabel, const PangoFontDescription* AFont) {
    TWidgetStyle::Of(ALabel).Set(TStylePart::FittedFont,
                                 AFont ? "* {" + CssFont(AFont) + "}" : std::string());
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
    for (GList* Item = Items.get(); Item; Item = Item->next) {
        TWidgetStyle::Of(GTK_WIDGET(Item->data))
            .Set(TStylePart::Size, std::string("menuitem ") + GiveWay);
        // The title's own padding too (BlackMATE's 3 px made the bar 23 px).
        if (GtkWidget* Title = gtk_bin_get_child(GTK_BIN(Item->data)))
            TWidgetStyle::Of(Title).Set(TStylePart::Size, std::string("label ") + GiveWay);
    }
    gtk_widget_set_size_request(AMenuBar, -1, AHeight);
}

}  // namespace Style
