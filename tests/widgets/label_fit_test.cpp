// Auto-sized labels whose text would run past their window's right edge:
// drawn in a smaller size of the same font, just small enough to fit, never
// below the least size; labels that fit keep the font they ask for.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/widgets/GtkTestSupport.h"
#include "widgets/FormLoader.h"
#include "widgets/Forms.h"
#include "widgets/StdCtrls.h"

namespace {

using namespace gtktest;

constexpr int WindowWidth = 160;

// The window's font is DejaVu Sans at 13 pixels; Default goes back to the
// desktop's default font, whose size is in points.
const char* const SmallWindow = R"(
object Small: TFitForm
  ClientWidth = 160
  ClientHeight = 120
  Font.Name = "DejaVu Sans"
  Font.Height = 13
  object Fits: TLabel
    Left = 10
    Caption = "Fits"
  end
  object Long: TLabel
    Left = 10
    Top = 20
    Caption = "Checksums of every file"
    Font.Style = [fsBold, fsItalic]
  end
  object Hopeless: TLabel
    Left = 10
    Top = 40
    Caption = "A caption far too long for so small a window, at any size"
  end
  object Fixed: TLabel
    Left = 10
    Top = 60
    Width = 50
    Height = 16
    AutoSize = False
    Caption = "Checksums of every file"
  end
  object Default: TLabel
    Left = 20
    Top = 80
    Font.Name = "default"
    Font.Height = 0
    Caption = "The default font, too wide"
  end
end)";

class TFitForm : public TForm {
public:
    explicit TFitForm(std::string_view ADescription) : TForm(nullptr) {
        static const THandlerTable<TFitForm> Handlers{};
        static const TFieldTable<TFitForm> Fields{};
        InitComponentFromText(*this, "TFitForm", ADescription, Handlers, Fields);
    }
    TLabel* Label(const char* AName) { return dynamic_cast<TLabel*>(FindComponent(AName)); }
};

GtkWidget* TextOf(TLabel* ALabel) {
    return gtk_bin_get_child(GTK_BIN(WidgetOf(ALabel)));
}

// The font GTK draws the label's text in.
PangoFontPtr ShownFontOf(TLabel* ALabel) {
    return ShownFont(TextOf(ALabel));
}

// Where the label's text ends, in its window's client area.
int RightOf(TLabel* ALabel) {
    return ALabel->Left() + SizeAsked(WidgetOf(ALabel)).width;
}

// Sizes are compared in pixels, the one unit that both toolkits' fonts can
// be read back in; a point's Pango unit is less than this.
constexpr double SizeTolerance = 0.01;

double PointsToPixels(double APoints) {
    return APoints * gdk_screen_get_resolution(gdk_screen_get_default()) / 72.0;
}

// How wide the label's text is in its shown font made a tenth of its unit
// (a pixel or a point) larger.
int WidthWhenLarger(TLabel* ALabel, bool AAbsolute) {
    PangoFontPtr Font = ShownFontOf(ALabel);
    // The size in its unit, in Pango units, and a tenth more.
    const double Pixels = PixelSize(Font.get());
    const double Size = AAbsolute ? Pixels : Pixels / PointsToPixels(1.0);
    const int Larger = static_cast<int>(std::lround(Size * PANGO_SCALE)) + PANGO_SCALE / 10;
    if (AAbsolute)
        pango_font_description_set_absolute_size(Font.get(), Larger);
    else
        pango_font_description_set_size(Font.get(), Larger);
    GObjectPtr<PangoLayout> Layout(
        gtk_widget_create_pango_layout(TextOf(ALabel), ALabel->Caption().c_str()));
    pango_layout_set_font_description(Layout.get(), Font.get());
    int Width = 0;
    pango_layout_get_pixel_size(Layout.get(), &Width, nullptr);
    return Width;
}

// The size (in pixels), family, weight and style that the label's own font
// asks for, and whether its size is given in pixels.
struct TAsked {
    double Pixels;
    bool Absolute;
    std::string Family;
    PangoWeight Weight;
    PangoStyle Style;
};

TAsked AskedOf(TLabel* ALabel) {
    const PangoFontPtr Default = DefaultFont();
    const TFont& Font = *ALabel->Font();
    const bool Own = Font.Height() > 0;
    return {
        Own ? Font.Height() : PixelSize(Default.get()), Own,
        Font.Name() == "default" ? pango_font_description_get_family(Default.get()) : Font.Name(),
        HasStyle(Font.Style(), TFontStyle::fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL,
        HasStyle(Font.Style(), TFontStyle::fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL};
}

// What a label shows: its asked font, or (Shrinks) the largest smaller size
// of it, in tenths, at which its text ends within the window.
void ExpectShown(TLabel* ALabel, bool AShrinks) {
    SCOPED_TRACE(ALabel->Name() + " \"" + ALabel->Caption() + "\" ends at " +
                 std::to_string(RightOf(ALabel)));
    const TAsked Asked = AskedOf(ALabel);
    const PangoFontPtr Shown = ShownFontOf(ALabel);
    EXPECT_EQ(pango_font_description_get_family(Shown.get()), Asked.Family);
    EXPECT_EQ(pango_font_description_get_weight(Shown.get()), Asked.Weight);
    EXPECT_EQ(pango_font_description_get_style(Shown.get()), Asked.Style);
    if (const auto Absolute = SizeIsAbsolute(Shown.get())) {
        EXPECT_EQ(*Absolute, Asked.Absolute);
    }
    const double Size = PixelSize(Shown.get());
    if (!AShrinks) {
        EXPECT_NEAR(Size, Asked.Pixels, SizeTolerance);
        return;
    }
    EXPECT_LT(Size, Asked.Pixels - SizeTolerance);
    const double Least = Asked.Absolute ? MinFitPixels : PointsToPixels(MinFitPoints);
    EXPECT_GE(Size, Least - SizeTolerance);
    EXPECT_LE(RightOf(ALabel), WindowWidth);
    EXPECT_GT(ALabel->Left() + WidthWhenLarger(ALabel, Asked.Absolute), WindowWidth)
        << "shrunk more than needed";
}

TEST(LabelFit, LabelsThatWouldRunPastTheWindowAreDrawnSmallerInTheirOwnFont) {
    TFitForm Form(SmallWindow);
    struct TCase {
        const char* Name;
        bool Shrinks;
    };
    const std::vector<TCase> Cases{
        {"Fits", false},      // ends well inside
        {"Long", true},       // bold italic, sized in pixels
        {"Hopeless", false},  // would need less than the least size: left as it is
        {"Fixed", false},     // not auto-sized: its size is the designer's
        {"Default", true},    // the desktop's default font, sized in points
    };
    for (const TCase& Case : Cases) ExpectShown(Form.Label(Case.Name), Case.Shrinks);
    EXPECT_LE(RightOf(Form.Label("Fits")), WindowWidth);
    EXPECT_GT(RightOf(Form.Label("Hopeless")), WindowWidth);
    // The font the label reports stays the one the description asks for.
    EXPECT_EQ(Form.Label("Long")->Font()->Height(), 13);
    EXPECT_EQ(Form.Label("Default")->Font()->Height(), 0);
}

// The size is decided again whenever the text, the font or auto-sizing changes.
TEST(LabelFit, ChangesAtRunTimeFitAgain) {
    TFitForm Form(SmallWindow);
    Form.Show();
    ASSERT_TRUE(WaitUntil([&] { return gtk_widget_get_mapped(WidgetOf(Form)); }));
    TLabel* Fits = Form.Label("Fits");
    TLabel* Long = Form.Label("Long");
    TLabel* Fixed = Form.Label("Fixed");
    struct TStep {
        const char* Name;
        std::function<void()> Change;
        TLabel* Label;
        bool Shrinks;
    };
    const std::vector<TStep> Steps{
        {"a longer caption", [&] { Fits->SetCaption("Checksums of every file"); }, Fits, true},
        {"the short caption again", [&] { Fits->SetCaption("Fits"); }, Fits, false},
        {"a font small enough", [&] { Long->Font()->SetHeight(8); }, Long, false},
        {"the large font again", [&] { Long->Font()->SetHeight(13); }, Long, true},
        {"auto-sizing on", [&] { Fixed->SetAutoSize(true); }, Fixed, true},
        {"auto-sizing off", [&] { Fixed->SetAutoSize(false); }, Fixed, false},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Step.Change();
        ExpectShown(Step.Label, Step.Shrinks);
    }
    // Drawn as measured: the shrunk label's box ends within the window.
    Fits->SetCaption("Checksums of every file");
    ASSERT_TRUE(WaitUntil([&] {
        GtkAllocation Area;
        gtk_widget_get_allocation(WidgetOf(Fits), &Area);
        return Area.width > 1 && Area.width == RightOf(Fits) - Fits->Left();
    }));
    GtkAllocation Area;
    gtk_widget_get_allocation(WidgetOf(Fits), &Area);
    EXPECT_LE(Area.x + Area.width, WindowWidth);
}

}  // namespace
