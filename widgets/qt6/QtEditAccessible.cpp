/*
 * Lets assistive technologies read, select and change the text of a TPeerEdit. Install gives Qt
 * the factory, and interface_cast then hands out the text and the editing interface of one and the
 * same object. Answers come from the live edit, so there is no second state to keep in step.
 * Insertions and deletions go through replaceText, while setText exchanges the whole value; both
 * leave a read-only edit alone. Offsets count QString's UTF-16 units, and a range ends before its
 * end offset.
 */
#include "widgets/qt6/QtEditAccessible.h"
#include "widgets/qt6/QtAccessibleFactory.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace EditAccessible {

namespace {

QString CssColour(const QColor& AColor) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(AColor.red()).arg(AColor.green()).arg(AColor.blue());
}

class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit TEditAccessible(TPeerEdit* AEdit)
        : QAccessibleWidget(AEdit, QAccessible::EditableText) {}

    QString text(QAccessible::Text AText) const override {
        if (AText == QAccessible::Value) return Edit()->text();
        return QAccessibleWidget::text(AText);
    }
    void setText(QAccessible::Text AText, const QString& AValue) override {
        if (AText == QAccessible::Value && !Edit()->isReadOnly()) Edit()->setText(AValue);
    }

    QAccessible::State state() const override {
        QAccessible::State State = QAccessibleWidget::state();
        State.readOnly = Edit()->isReadOnly();
        State.editable = !Edit()->isReadOnly();
        // A read-only edit's text can still be selected.
        State.selectableText = true;
        return State;
    }

    void* interface_cast(QAccessible::InterfaceType AType) override {
        // Each interface is a base of its own at its own address, so the cast has to name it
        // before the pointer becomes void*.
        if (AType == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (AType == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(AType);
    }

    // The text.
    QString text(int AStart, int AEnd) const override {
        // Qt wants a length, not an end: 1 to 3 of "hello" is mid(1, 2), "el".
        return Edit()->text().mid(AStart, AEnd - AStart);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int APosition) override { Edit()->setCursorPosition(APosition); }
    QRect characterRect(int AOffset) const override {
        const QString Text = Edit()->text();
        // The offset just after the last character has no box either; the empty rectangle contains
        // no point.
        if (AOffset < 0 || AOffset >= Text.size()) return {};
        const QFontMetrics Metrics(Edit()->font());
        const QRect Area = TextArea();
        // The line is centred in the area: a font 16 high in an area 24 high starts 4 below its
        // top.
        const int Top = Area.top() + (Area.height() - Metrics.height()) / 2;
        const QRect Local(Area.left() + Metrics.horizontalAdvance(Text.left(AOffset)), Top,
                          Metrics.horizontalAdvance(Text.mid(AOffset, 1)), Metrics.height());
        return QRect(Edit()->mapToGlobal(Local.topLeft()), Local.size());
    }
    int offsetAtPoint(const QPoint& APoint) const override {
        // Both the point and the boxes are in screen coordinates. Each box is measured anew, and a
        // point outside them all gives -1.
        for (int I = 0; I < characterCount(); ++I)
            if (characterRect(I).contains(APoint)) return I;
        return -1;
    }
    // The edit keeps its cursor in view, so moving the cursor is what scrolls; it also drops a
    // selection.
    void scrollToSubstring(int AStart, int) override { Edit()->setCursorPosition(AStart); }
    // The colours of the field and of its text, for the whole text.
    QString attributes(int AOffset, int* AStart, int* AEnd) const override {
        *AStart = 0;
        *AEnd = std::max(characterCount(), AOffset);
        // The widget's palette follows its state, so a disabled edit tells its disabled colours.
        const QPalette& Palette = Edit()->palette();
        return QStringLiteral("background-color:%1;color:%2;")
            .arg(CssColour(Palette.color(QPalette::Base)),
                 CssColour(Palette.color(QPalette::Text)));
    }

    // The one selection.
    void selection(int AIndex, int* AStart, int* AEnd) const override {
        *AStart = *AEnd = 0;
        // Any index but 0, or no selection, leaves the empty range 0 to 0 set above.
        if (AIndex != 0 || !Edit()->hasSelectedText()) return;
        *AStart = Edit()->selectionStart();
        *AEnd = Edit()->selectionEnd();
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int AStart, int AEnd) override { setSelection(0, AStart, AEnd); }
    void removeSelection(int AIndex) override {
        if (AIndex == 0) Edit()->deselect();
    }
    void setSelection(int AIndex, int AStart, int AEnd) override {
        // Qt takes a start and a length: 3 to 7 becomes 3 and 4.
        if (AIndex == 0) Edit()->setSelection(AStart, AEnd - AStart);
    }

    // Editing, as typing does it.
    void deleteText(int AStart, int AEnd) override { replaceText(AStart, AEnd, QString()); }
    void insertText(int AOffset, const QString& AText) override {
        // Equal ends select nothing and only put the cursor at the offset, where the text then
        // goes in.
        replaceText(AOffset, AOffset, AText);
    }
    void replaceText(int AStart, int AEnd, const QString& AText) override {
        if (Edit()->isReadOnly()) return;
        // insert replaces what is selected, so the range is selected first: 1 to 3 of "hello"
        // replaced by "a" gives "halo". An empty text just deletes the range.
        Edit()->setSelection(AStart, AEnd - AStart);
        Edit()->insert(AText);
    }

private:
    TPeerEdit* Edit() const { return static_cast<TPeerEdit*>(widget()); }

    // Where the edit draws its text, from its corner.
    QRect TextArea() const {
        QStyleOptionFrame Panel;
        Panel.initFrom(Edit());
        // initFrom fills in only what all widgets share, not the frame's width; a frameless edit
        // must give 0, or its text area would come out too small.
        Panel.lineWidth =
            Edit()->hasFrame() ? Edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        return Edit()
            ->style()
            ->subElementRect(QStyle::SE_LineEditContents, &Panel, Edit())
            .marginsRemoved(Edit()->textMargins());
    }
};

}  // namespace

// The once-only flag belongs to each factory, so installing this one does not depend on whether
// the button's is in place.
void Install() {
    InstallAccessibleFactory<AccessibleFor<TPeerEdit, TEditAccessible>>();
}

}  // namespace EditAccessible
