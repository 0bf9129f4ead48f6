/*
 * Gives form windows and message boxes an accessible that also tells whether they are modal.
 * Install registers Factory, which chooses the role by the object's type and returns null for
 * other objects.
 */
#include "widgets/qt6/QtWindowAccessible.h"

#include <QAccessibleWidget>
#include <QMessageBox>

#include "widgets/qt6/QtAccessibleFactory.h"
#include "widgets/qt6/QtFormWindow.h"

namespace WindowAccessible {

namespace {

class TWindowAccessible : public QAccessibleWidget {
public:
    TWindowAccessible(QWidget* AWindow, QAccessible::Role ARole)
        : QAccessibleWidget(AWindow, ARole) {}

    QAccessible::State state() const override {
        QAccessible::State State = QAccessibleWidget::state();
        // Read from the widget at each query, so a window shown modal later is told correctly.
        State.modal = widget()->isModal();
        return State;
    }
};

QAccessibleInterface* Factory(const QString&, QObject* AObject) {
    if (auto* Window = dynamic_cast<TFormWindow*>(AObject))
        return new TWindowAccessible(Window, QAccessible::Window);
    if (auto* Box = qobject_cast<QMessageBox*>(AObject))
        return new TWindowAccessible(Box, QAccessible::AlertMessage);
    return nullptr;
}

}  // namespace

void Install() {
    InstallAccessibleFactory<Factory>();
}

}  // namespace WindowAccessible
