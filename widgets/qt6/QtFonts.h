#pragma once
// The window library's fonts and colours as Qt's, and a text's font at
// another size.

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include "widgets/Graphics.h"
#include "widgets/Layout.h"

class QWidget;

namespace Fonts {

inline QColor ToQColor(TColor AColor) {
    return QColor(RedOf(AColor), GreenOf(AColor), BlueOf(AColor));
}

// AFont over ABase: "default" and the height 0 keep ABase's family and size.
QFont ToQFont(const TFont& AFont, const QFont& ABase);

// Shows AFont and its colour on AWidget and every widget inside it (a
// button's caption, a group's caption and its radio buttons); a theme colour
// leaves the theme's.
void Show(QWidget* AWidget, const TFont& AFont);

// A font's size, in points or, for a font sized in pixels, in pixels.
TTextSize TextSizeOf(const QFont& AFont);
// AFont at ASize, drawn on AWidget.
QFont FontAt(const QFont& AFont, TTextSize ASize, const QWidget& AWidget);
// Whether AText, drawn in AFont on AWidget, fits ARoom.
bool TextFits(const QFont& AFont, const QString& AText, TSize ARoom, const QWidget& AWidget);

}  // namespace Fonts
