#pragma once
// A control's visibility as the classes asked for it, kept on its widget:
// Qt shows a widget without a parent as a window of its own, and hides a
// widget that changes its parent, so the wish is carried out only once the
// widget stands in its window.

#include <QVariant>
#include <QWidget>

namespace Placement {

inline constexpr const char* VisibleKey = "sumvero-visible";

inline void ShowAsAsked(QWidget* AWidget) {
    if (AWidget->parentWidget()) AWidget->setVisible(AWidget->property(VisibleKey).toBool());
}

inline void AskVisible(QWidget* AWidget, bool AVisible) {
    AWidget->setProperty(VisibleKey, AVisible);
    ShowAsAsked(AWidget);
}

}  // namespace Placement
