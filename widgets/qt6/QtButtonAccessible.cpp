/*
 * Tells assistive technologies of a push button's name, state, Press action and caption text.
 * Install gives Qt a factory that makes a TButtonAccessible for a TPeerButton and declines other
 * objects. The accessible keeps no copy of the button's caption or state but asks the live button
 * each time. Line joins the caption with its font and the box that CaptionBox gets from the style.
 */
#include "widgets/qt6/QtButtonAccessible.h"

#include <QAccessibleWidget>
#include <QStyle>
#include <QStyleOptionButton>

#include "widgets/qt6/QtAccessibleFactory.h"
#include "widgets/qt6/QtStaticText.h"

QRect TPeerButton::CaptionBox() const {
    QStyleOptionButton Option;
    initStyleOption(&Option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &Option, this);
}

namespace ButtonAccessible {

namespace {

class TButtonAccessible : public QAccessibleWidget, public TStaticText {
public:
    explicit TButtonAccessible(TPeerButton* AButton)
        : QAccessibleWidget(AButton, QAccessible::Button) {}

    QString text(QAccessible::Text AText) const override {
        // A name set on the widget goes first, through the base class. The caption held by the
        // button has its ampersands doubled ("A & B" is kept as "A && B"), so it is not told as it
        // stands.
        if (AText == QAccessible::Name && widget()->accessibleName().isEmpty())
            return WithoutMnemonicMarks(Button()->text());
        return QAccessibleWidget::text(AText);
    }

    QAccessible::State state() const override {
        QAccessible::State State = QAccessibleWidget::state();
        State.pressed = Button()->isDown();
        State.defaultButton = Button()->isDefault();
        return State;
    }

    void* interface_cast(QAccessible::InterfaceType AType) override {
        // The cast must come before the pointer turns into void*: the text interface is another
        // base, at another address than this.
        if (AType == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(AType);
    }

    // Press clicks it from the event loop, as Qt's own buttons are pressed.
    QStringList actionNames() const override {
        QStringList Names;
        if (Button()->isEnabled()) Names << pressAction();
        return Names << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& AAction) override {
        if (AAction != pressAction()) return QAccessibleWidget::doAction(AAction);
        // animateClick returns before the click comes, so a click handler that runs a dialog does
        // not hold up the caller.
        if (Button()->isEnabled()) Button()->animateClick();
    }
    QStringList keyBindingsForAction(const QString& AAction) const override {
        if (AAction == pressAction()) return {};
        return QAccessibleWidget::keyBindingsForAction(AAction);
    }

protected:
    TLine Line() const override {
        // The style's box counts from the button's corner; only its corner is mapped to the
        // screen, the size stays.
        const QRect Box = Button()->CaptionBox();
        return {WithoutMnemonicMarks(Button()->text()), Button()->font(),
                QRect(Button()->mapToGlobal(Box.topLeft()), Box.size()), Qt::AlignCenter};
    }

private:
    TPeerButton* Button() const { return static_cast<TPeerButton*>(widget()); }
};

}  // namespace

void Install() {
    InstallAccessibleFactory<AccessibleFor<TPeerButton, TButtonAccessible>>();
}

}  // namespace ButtonAccessible
