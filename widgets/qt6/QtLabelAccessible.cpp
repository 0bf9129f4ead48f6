#include "widgets/qt6/QtLabelAccessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "widgets/WidgetSet.h"

void TClickLabel::ClickLater() {
    QTimer::singleShot(0, this, [this] {
        AtCallbackEdge([this] {
            if (isEnabled() && isVisible() && Clicked) Clicked();
        });
    });
}

void TClickLabel::mousePressEvent(QMouseEvent* AEvent) {
    if (AEvent->button() == Qt::LeftButton) FPressed = true;
    AEvent->accept();
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* AEvent) {
    AEvent->accept();
    if (AEvent->button() != Qt::LeftButton || !FPressed) return;
    FPressed = false;
    if (rect().contains(AEvent->position().toPoint()))
        AtCallbackEdge([this] {
            if (Clicked) Clicked();
        });
}

namespace LabelAccessible {

namespace {

class TLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TLabelAccessible(TClickLabel* ALabel)
        : QAccessibleWidget(ALabel, QAccessible::StaticText) {}

    QString text(QAccessible::Text AText) const override {
        if (AText == QAccessible::Name && widget()->accessibleName().isEmpty()) return Shown();
        return QAccessibleWidget::text(AText);
    }

    void* interface_cast(QAccessible::InterfaceType AType) override {
        if (AType == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(AType);
    }

    // The label is the label for its buddy, as Qt's own labels tell it.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation AMatch) const override {
        auto Relations = QAccessibleWidget::relations(AMatch);
        if (AMatch & QAccessible::Labelled)
            if (QAccessibleInterface* Buddy =
                    QAccessible::queryAccessibleInterface(Label()->buddy()))
                Relations.append({Buddy, QAccessible::Labelled});
        return Relations;
    }

    QStringList actionNames() const override {
        return Label()->IsLink ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& AAction) override {
        if (AAction == pressAction() && Label()->IsLink && Label()->isEnabled())
            Label()->ClickLater();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The text and its characters' places; nothing to select or edit.
    QString text(int AStart, int AEnd) const override { return Shown().mid(AStart, AEnd - AStart); }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int AOffset) const override {
        const QString Text = Shown();
        if (AOffset < 0 || AOffset >= Text.size()) return {};
        const QFontMetrics Metrics(Label()->font());
        const QRect Contents = Label()->contentsRect();
        const int Left = Metrics.horizontalAdvance(Text.left(AOffset));
        const QRect Local(Contents.left() + Left, Contents.top(),
                          Metrics.horizontalAdvance(Text.mid(AOffset, 1)), Metrics.height());
        return QRect(Label()->mapToGlobal(Local.topLeft()), Local.size());
    }
    int offsetAtPoint(const QPoint& APoint) const override {
        for (int I = 0; I < characterCount(); ++I)
            if (characterRect(I).contains(APoint)) return I;
        return -1;
    }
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

private:
    TClickLabel* Label() const { return static_cast<TClickLabel*>(widget()); }
    // As drawn: "&&" is a named label's way of showing one ampersand.
    QString Shown() const {
        QString Text = Label()->text();
        if (Label()->buddy()) Text.replace(QStringLiteral("&&"), QStringLiteral("&"));
        return Text;
    }
};

QAccessibleInterface* Factory(const QString&, QObject* AObject) {
    if (auto* Label = dynamic_cast<TClickLabel*>(AObject)) return new TLabelAccessible(Label);
    return nullptr;
}

}  // namespace

void Install() {
    static const bool Installed = (QAccessible::installFactory(Factory), true);
    (void)Installed;
}

}  // namespace LabelAccessible
