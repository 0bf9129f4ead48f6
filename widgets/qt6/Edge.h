#pragma once
// The one way Qt calls into this program: every slot, lambda connected to a
// signal, event filter and virtual override that reaches the classes does
// its work over the widget set's callback edge (AtCallbackEdge), so that
// whatever it throws goes to the error report and never unwinds through
// Qt's event loop.
//
//   QObject::connect(Button, &QPushButton::clicked, Button, AtEdge([this] { Clicked(); }));

#include <utility>

#include "widgets/WidgetSet.h"

template <class TWork>
auto AtEdge(TWork AWork) {
    return [Work = std::move(AWork)](auto&&...) noexcept { AtCallbackEdge(Work); };
}
