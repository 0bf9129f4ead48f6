/*
 * Turns a left press and release over a label into its Clicked callback, and lets assistive
 * technology read the label and, for a link, press it. The pointer's click runs the callback
 * within the release event, while an accessible press goes through ClickLater and runs it from the
 * event loop. Both pass through AtCallbackEdge. The accessible object reads text, font, buddy and
 * link state from the label at each request, so it keeps no copy that could go stale.
 */
#include "widgets/qt6/QtLabelAccessible.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "widgets/WidgetSet.h"
#include "widgets/qt6/QtAccessibleFactory.h"
#include "widgets/qt6/QtStaticText.h"

void TClickLabel::ClickLater() {
    // The label is the timer's context: if it is destroyed before the loop gets here, Qt drops the
    // call. Its state is tested when the call runs, since it may have been hidden or disabled
    // since the request.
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
    // Cleared before the callback, and for a release outside the label too, so that each click
    // needs a press of its own.
    FPressed = false;
    if (rect().contains(AEvent->position().toPoint()))
        AtCallbackEdge([this] {
            if (Clicked) Clicked();
        });
}

namespace LabelAccessible {

namespace {

class TLabelAccessible : public QAccessibleWidget, public TStaticText {
public:
    explicit TLabelAccessible(TClickLabel* ALabel)
        : QAccessibleWidget(ALabel, QAccessible::StaticText) {}

    QString text(QAccessible::Text AText) const override {
        if (AText == QAccessible::Name && widget()->accessibleName().isEmpty()) return Shown();
        return QAccessibleWidget::text(AText);
    }

    void* interface_cast(QAccessible::InterfaceType AType) override {
        // The pointer leaves as void*, so it must first become the text interface's: with several
        // base classes that address can differ from this.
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

protected:
    TLine Line() const override {
        const QRect Contents = Label()->contentsRect();
        return {Shown(), Label()->font(),
                QRect(Label()->mapToGlobal(Contents.topLeft()), Contents.size()),
                Qt::AlignLeft | Qt::AlignTop};
    }

private:
    TClickLabel* Label() const { return static_cast<TClickLabel*>(widget()); }
    // As drawn: a label with a buddy takes mnemonics.
    QString Shown() const {
        return Label()->buddy() ? WithoutMnemonicMarks(Label()->text()) : Label()->text();
    }
};

}  // namespace

void Install() {
    InstallAccessibleFactory<AccessibleFor<TClickLabel, TLabelAccessible>>();
}

}  // namespace LabelAccessible
