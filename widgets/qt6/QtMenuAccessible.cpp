/*
 * Tells assistive technology about the titles of a menu bar. Install registers Factory, which
 * makes a TMenuTitleAccessible for a TPeerMenuAction that sits in a QMenuBar and returns null for
 * other objects. That interface keeps no copy of text, geometry or state: it reads them from the
 * action and the bar at the time of the query. Line hands the same caption and rectangle to
 * TStaticText, which works out the characters from them.
 */
#include "widgets/qt6/QtMenuAccessible.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "widgets/qt6/QtAccessibleFactory.h"
#include "widgets/qt6/QtStaticText.h"

namespace MenuAccessible {

namespace {

class TMenuTitleAccessible : public QAccessibleInterface,
                             public QAccessibleActionInterface,
                             public TStaticText {
public:
    TMenuTitleAccessible(QAction* AAction, QMenuBar* ABar) : FAction(AAction), FBar(ABar) {}

    // Either pointer turns null once its object is destroyed. The methods below use both
    // unchecked, so they count on this being true.
    bool isValid() const override { return FAction && FBar; }
    QObject* object() const override { return FAction; }
    QWindow* window() const override { return FBar->window()->windowHandle(); }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(FBar);
    }
    // The popup menu it opens.
    QAccessibleInterface* child(int AIndex) const override {
        return AIndex == 0 && FAction->menu()
                   ? QAccessible::queryAccessibleInterface(FAction->menu())
                   : nullptr;
    }
    int childCount() const override { return FAction->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* AChild) const override {
        // Compared by object, so whichever interface stands for the menu is recognised.
        return AChild && FAction->menu() && AChild->object() == FAction->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int AX, int AY) const override {
        QAccessibleInterface* Menu = child(0);
        return Menu && Menu->rect().contains(AX, AY) ? Menu : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text AText) const override {
        if (AText == QAccessible::Name) return WithoutMnemonicMarks(FAction->text());
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // actionGeometry answers in the bar's coordinates and accessibility wants the screen's, so
        // the corner is mapped and the size kept.
        const QRect Title = FBar->actionGeometry(FAction);
        return QRect(FBar->mapToGlobal(Title.topLeft()), Title.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State State;
        State.invisible = !FAction->isVisible() || !FBar->isVisible();
        State.disabled = !FAction->isEnabled();
        State.focusable = true;
        State.hasPopup = FAction->menu() != nullptr;
        State.selected = State.hotTracked = FBar->activeAction() == FAction;
        // The keyboard focus belongs to the bar, never to an action, so the active title stands
        // for it while the bar has focus.
        State.focused = State.selected && FBar->hasFocus();
        return State;
    }

    void* interface_cast(QAccessible::InterfaceType AType) override {
        // The bases lie at different addresses within the object, and a void pointer can't be
        // adjusted later, so the cast to the requested base comes first.
        if (AType == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (AType == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    // Its menu shown, as a click on the title shows it.
    QStringList actionNames() const override {
        if (!FAction->isEnabled()) return {};
        return {FAction->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& AAction) override {
        // Tested again here, as the action may have been disabled since its names were asked for.
        if (!FAction->isEnabled()) return;
        if (AAction == showMenuAction() && FAction->menu())
            FBar->setActiveAction(FAction);
        else if (AAction == pressAction())
            FAction->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    TLine Line() const override {
        return {WithoutMnemonicMarks(FAction->text()), FBar->font(), rect(), Qt::AlignCenter};
    }

private:
    QPointer<QAction> FAction;
    QPointer<QMenuBar> FBar;
};

QAccessibleInterface* Factory(const QString&, QObject* AObject) {
    // TPeerMenuAction has no Q_OBJECT, so qobject_cast could not tell it from a plain QAction.
    auto* Action = dynamic_cast<TPeerMenuAction*>(AObject);
    if (!Action) return nullptr;
    // An action may be held by several widgets; the first menu bar among them is taken. One held
    // only by popup menus gets null.
    for (QObject* Holder : Action->associatedObjects())
        if (auto* Bar = qobject_cast<QMenuBar*>(Holder))
            return new TMenuTitleAccessible(Action, Bar);
    return nullptr;
}

}  // namespace

void Install() {
    InstallAccessibleFactory<Factory>();
}

}  // namespace MenuAccessible
