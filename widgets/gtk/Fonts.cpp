#include "widgets/gtk/Fonts.h"

#include "widgets/gtk/Style.h"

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

// A control is laid out for the fonts of the desktop it was designed on;
// where a font is larger (a larger theme font, a higher resolution than the
// scale allows for), a text would be cut off or run into its neighbour. It
// is drawn a little smaller instead.
void FitTextToRoom(GtkWidget* ALabel, TSize ARoom) {
    Style::ShowFittedFont(ALabel, nullptr);
    PangoFontPtr Font = Style::ShownFont(ALabel);
    GObjectPtr<PangoLayout> Layout(
        gtk_widget_create_pango_layout(ALabel, gtk_label_get_text(GTK_LABEL(ALabel))));
    const bool Absolute = pango_font_description_get_size_is_absolute(Font.get());
    auto UseSize = [&](int ASize) {
        if (Absolute)
            pango_font_description_set_absolute_size(Font.get(), ASize);
        else
            pango_font_description_set_size(Font.get(), ASize);
    };
    auto FitsAt = [&](int ASize) {
        UseSize(ASize);
        pango_layout_set_font_description(Layout.get(), Font.get());
        int Width = 0, Height = 0;
        pango_layout_get_pixel_size(Layout.get(), &Width, &Height);
        return Width <= ARoom.Width && Height <= ARoom.Height;
    };
    const int Designed = pango_font_description_get_size(Font.get());
    if (FitsAt(Designed)) return;
    // The largest size below the designed one, in steps of a tenth, that
    // fits: a text is no wider nor taller at a smaller size, so a bisection
    // finds it with a handful of layouts where stepping down took dozens.
    const int Step = PANGO_SCALE / 10,
              Smallest = (Absolute ? MinFitPixels : MinFitPoints) * PANGO_SCALE;
    auto SizeAt = [&](int AStepsDown) { return Designed - AStepsDown * Step; };
    int TooBig = 0, Fits = (Designed - Smallest) / Step;
    if (Fits < 1 || !FitsAt(SizeAt(Fits))) return;
    while (Fits - TooBig > 1) {
        const int Middle = TooBig + (Fits - TooBig) / 2;
        (FitsAt(SizeAt(Middle)) ? Fits : TooBig) = Middle;
    }
    UseSize(SizeAt(Fits));
    Style::ShowFittedFont(ALabel, Font.get());
}
