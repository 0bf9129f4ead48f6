/*
 * Answers text queries about the one line that a derived class describes through Line. Line is
 * asked afresh rather than cached, so a changed caption, font or box shows in the next answer.
 */
#include "widgets/qt6/QtStaticText.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStyle>

QString TStaticText::text(int AStart, int AEnd) const {
    return Line().Text.mid(AStart, AEnd - AStart);
}

int TStaticText::characterCount() const {
    return static_cast<int>(Line().Text.size());
}

QRect TStaticText::characterRect(int AOffset) const {
    const TLine Shown = Line();
    // An offset equal to the length is refused too, giving an empty rectangle.
    if (AOffset < 0 || AOffset >= Shown.Text.size()) return {};
    const QFontMetricsF Metrics(Shown.Font);
    // Placed in its box as QPainter places a line: by its advance, and the
    // height that Qt's widgets measure a line of it by.
    const QSizeF Whole(Metrics.horizontalAdvance(Shown.Text),
                       QFontMetrics(Shown.Font).size(Qt::TextSingleLine, Shown.Text).height());
    const QRectF Placed =
        QStyle::alignedRect(Qt::LeftToRight, Shown.Alignment, Whole.toSize(), Shown.Box);
    const qreal Left = Placed.left() + Metrics.horizontalAdvance(Shown.Text.left(AOffset));
    return QRectF(Left, Placed.top(), Metrics.horizontalAdvance(Shown.Text.mid(AOffset, 1)),
                  Whole.height())
        .toRect();
}

int TStaticText::offsetAtPoint(const QPoint& APoint) const {
    // The first match wins; a point outside the text gives -1.
    for (int I = 0; I < characterCount(); ++I)
        if (characterRect(I).contains(APoint)) return I;
    return -1;
}

QString WithoutMnemonicMarks(const QString& ACaption) {
    QString Text;
    for (qsizetype I = 0; I < ACaption.size(); ++I) {
        // Skips the mark and keeps what follows: "&File" gives "File", "A&&B" gives "A&B". A final
        // lone "&" stays.
        if (ACaption[I] == '&' && I + 1 < ACaption.size()) ++I;
        Text += ACaption[I];
    }
    return Text;
}
