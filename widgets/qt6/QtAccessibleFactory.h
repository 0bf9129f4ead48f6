#pragma once
// How the window library's own accessibles reach Qt's bridge: a factory
// that Qt asks for every object's accessible, installed once.

#include <QAccessible>

template <QAccessible::InterfaceFactory AFactory>
void InstallAccessibleFactory() {
    static const bool Installed = (QAccessible::installFactory(AFactory), true);
    (void)Installed;
}

// The factory of TAccessible, for every object of class TObject.
template <class TObject, class TAccessible>
QAccessibleInterface* AccessibleFor(const QString&, QObject* AObject) {
    if (auto* Object = dynamic_cast<TObject*>(AObject)) return new TAccessible(Object);
    return nullptr;
}
