#include "widgets/qt6/QtFonts.h"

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

TTextSize TextSizeOf(const QFont& AFont) {
    if (AFont.pixelSize() > 0) return {static_cast<double>(AFont.pixelSize()), true};
    return {AFont.pointSizeF(), false};
}

QFont FontAt(const QFont& AFont, TTextSize ASize, const QWidget& AWidget) {
    QFont Font = AFont;
    // Qt sizes a pixel font in whole pixels only: a size between them is
    // given in points, at the widget's resolution.
    if (!ASize.Pixels)
        Font.setPointSizeF(ASize.Size);
    else if (ASize.Size == std::round(ASize.Size))
        Font.setPixelSize(static_cast<int>(ASize.Size));
    else
        Font.setPointSizeF(ASize.Size * 72.0 / AWidget.logicalDpiY());
    return Font;
}

bool TextFits(const QFont& AFont, const QString& AText, TSize ARoom, const QWidget& AWidget) {
    const QFontMetricsF Metrics(AFont, &AWidget);
    return std::ceil(Metrics.horizontalAdvance(AText)) <= ARoom.Width &&
           std::ceil(Metrics.height()) <= ARoom.Height;
}

}  // namespace Fonts
