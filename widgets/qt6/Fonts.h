#pragma once
// The window library's fonts and colours as Qt's, and texts fitted to their
// room.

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

// The font that AText is drawn in within ARoom: AFont where it fits, else
// the largest smaller size of it, down in tenths of a point (or pixel), at
// which it fits, no smaller than MinFitPoints or MinFitPixels; AFont again
// where none fits.
QFont Fitted(const QFont& AFont, const QString& AText, TSize ARoom);

}  // namespace Fonts
