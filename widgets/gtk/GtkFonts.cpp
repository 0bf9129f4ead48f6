#include "widgets/gtk/GtkFonts.h"

#include <cmath>

#include "widgets/gtk/GtkStyle.h"

PangoFontPtr ToPangoFont(const TFont& AFont) {
    PangoFontPtr Font(pango_font_description_new());
    if (AFont.Name() != "default")
        pango_font_description_set_family(Font.get(), AFont.Name().c_str());
    if (AFont.Height() > 0)
        pango_font_description_set_absolute_size(Font.get(), AFont.Height() * PANGO_SCALE);
    if (HasStyle(AFont.Style(), TFontStyle::fsBold))
        pango_font_description_set_weight(Font.get(), PANGO_WEIGHT_BOLD);
    if (HasStyle(AFont.Style(), TFontStyle::fsItalic))
        pango_font_description_set_style(Font.get(), PANGO_STYLE_ITALIC);
    return Font;
}

namespace {

PangoFontPtr FontAt(const PangoFontDescription* AFont, TTextSize ASize) {
    PangoFontPtr Font(pango_font_description_copy(AFont));
    const int Size = static_cast<int>(std::lround(ASize.Size * PANGO_SCALE));
    if (ASize.Pixels)
        pango_font_description_set_absolute_size(Font.get(), Size);
    else
        pango_font_description_set_size(Font.get(), Size);
    return Font;
}

}  // namespace

PangoFontPtr ShowAskedFont(GtkWidget* ALabel) {
    Style::ShowFittedFont(ALabel, nullptr);
    return Style::ShownFont(ALabel);
}

TTextSize TextSizeOf(const PangoFontDescription* AFont) {
    return {static_cast<double>(pango_font_description_get_size(AFont)) / PANGO_SCALE,
            pango_font_description_get_size_is_absolute(AFont) != FALSE};
}

// A control is laid out for the fonts of the desktop it was designed on;
// where a font is larger (a larger theme font, a higher resolution than the
// scale allows for), a text would be cut off or run into its neighbour. It
// is measured, and drawn, a little smaller instead.
bool LabelTextFitsAt(GtkWidget* ALabel, const PangoFontDescription* AAsked, TTextSize ASize,
                     TSize ARoom) {
    const PangoFontPtr Font = FontAt(AAsked, ASize);
    GObjectPtr<PangoLayout> Layout(
        gtk_widget_create_pango_layout(ALabel, gtk_label_get_text(GTK_LABEL(ALabel))));
    pango_layout_set_font_description(Layout.get(), Font.get());
    int Width = 0, Height = 0;
    pango_layout_get_pixel_size(Layout.get(), &Width, &Height);
    return Width <= ARoom.Width && Height <= ARoom.Height;
}

void ShowLabelTextSize(GtkWidget* ALabel, const PangoFontDescription* AAsked, TTextSize ASize) {
    const PangoFontPtr Font = FontAt(AAsked, ASize);
    Style::ShowFittedFont(ALabel, Font.get());
}
