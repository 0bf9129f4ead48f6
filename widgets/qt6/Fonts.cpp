#include "widgets/qt6/Fonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace Fonts {

QFont ToQFont(const TFont& AFont, const QFont& ABase) {
    QFont Font = ABase;
    if (AFont.Name() != "default") Font.setFamilies({QString::fromStdString(AFont.Name())});
    if (AFont.Height() > 0) Font.setPixelSize(AFont.Height());
    Font.setBold(HasStyle(AFont.Style(), TFontStyle::fsBold));
    Font.setItalic(HasStyle(AFont.Style(), TFontStyle::fsItalic));
    Font.setUnderline(HasStyle(AFont.Style(), TFontStyle::fsUnderline));
    Font.setStrikeOut(HasStyle(AFont.Style(), TFontStyle::fsStrikeOut));
    return Font;
}

void Show(QWidget* AWidget, const TFont& AFont) {
    AWidget->setFont(ToQFont(AFont, QApplication::font(AWidget)));
    // The roles a label, a button's caption and an edit draw their text in;
    // the widgets inside take the palette as they take the font.
    const QPalette Theme = QApplication::palette(AWidget);
    QPalette Palette = AWidget->palette();
    for (const QPalette::ColorRole Role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        for (const QPalette::ColorGroup Group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor Color =
                IsThemeColor(AFont.Color()) ? Theme.color(Group, Role) : ToQColor(AFont.Color());
            Palette.setColor(Group, Role, Color);
        }
    AWidget->setPalette(Palette);
}

namespace {

bool FitsAt(QFont& AFont, bool AInPixels, int ATenths, const QString& AText, TSize ARoom) {
    if (AInPixels)
        AFont.setPixelSize(std::max(1, ATenths / 10));
    else
        AFont.setPointSizeF(ATenths / 10.0);
    const QFontMetricsF Metrics(AFont);
    return std::ceil(Metrics.horizontalAdvance(AText)) <= ARoom.Width &&
           std::ceil(Metrics.height()) <= ARoom.Height;
}

}  // namespace

// A control is laid out for the fonts of the desktop it was designed on;
// where a font is larger (a larger theme font, a higher resolution than the
// scale allows for), a text would be cut off or run into its neighbour. It
// is drawn a little smaller instead.
QFont Fitted(const QFont& AFont, const QString& AText, TSize ARoom) {
    QFont Font = AFont;
    // Qt sizes a pixel font in whole pixels only.
    const bool InPixels = AFont.pixelSize() > 0;
    const int Designed =
        InPixels ? AFont.pixelSize() * 10 : static_cast<int>(std::lround(AFont.pointSizeF() * 10));
    if (FitsAt(Font, InPixels, Designed, AText, ARoom)) return AFont;
    const int Step = InPixels ? 10 : 1, Smallest = (InPixels ? MinFitPixels : MinFitPoints) * 10;
    auto SizeAt = [&](int AStepsDown) { return Designed - AStepsDown * Step; };
    // A text is no wider nor taller at a smaller size: a bisection finds the
    // largest size that fits.
    int TooBig = 0, Fits = (Designed - Smallest) / Step;
    if (Fits < 1 || !FitsAt(Font, InPixels, SizeAt(Fits), AText, ARoom)) return AFont;
    while (Fits - TooBig > 1) {
        const int Middle = TooBig + (Fits - TooBig) / 2;
        (FitsAt(Font, InPixels, SizeAt(Middle), AText, ARoom) ? Fits : TooBig) = Middle;
    }
    FitsAt(Font, InPixels, SizeAt(Fits), AText, ARoom);
    return Font;
}

}  // namespace Fonts
