#pragma once
// The text interface of a control whose one line of text is read, never
// edited (a label's, a button's caption, a menu title): its characters and
// where each stands on the screen, as GTK's controls tell theirs. Qt's own
// buttons and menu titles tell no text.

#include <QAccessibleInterface>
#include <QFont>
#include <QRect>
#include <QString>

class TStaticText : public QAccessibleTextInterface {
public:
    QString text(int AStart, int AEnd) const override;
    int characterCount() const override;
    QRect characterRect(int AOffset) const override;
    int offsetAtPoint(const QPoint& APoint) const override;

    // Nothing to select, edit or scroll.
    void selection(int, int* AStart, int* AEnd) const override { *AStart = *AEnd = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int AOffset, int* AStart, int* AEnd) const override {
        *AStart = *AEnd = AOffset;
        return {};
    }

protected:
    // The text as drawn (no mnemonic marks), its font, and the box on the
    // screen that the line is drawn in, with the line's alignment there.
    struct TLine {
        QString Text;
        QFont Font;
        QRect Box;
        Qt::Alignment Alignment;
    };
    virtual TLine Line() const = 0;
};

// A text as Qt draws it from a caption with mnemonics: "&&" is one
// ampersand, a lone "&" marks the letter after it.
QString WithoutMnemonicMarks(const QString& ACaption);
