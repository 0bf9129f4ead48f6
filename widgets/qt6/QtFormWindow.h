#pragma once
// The top-level widget of a window of the window library.

#include <QCloseEvent>
#include <QEvent>
#include <QWidget>
#include <functional>

#include "widgets/WidgetSet.h"

// The frame's close: the window decides; Qt must not hide it. Qt tells
// every window of a new theme font once it has taken it.
class TFormWindow : public QWidget {
public:
    std::function<void()> CloseQuery;
    std::function<void()> ThemeFontChanged;

protected:
    bool event(QEvent* AEvent) override {
        const bool Handled = QWidget::event(AEvent);
        if (AEvent->type() == QEvent::ApplicationFontChange)
            AtCallbackEdge([this] {
                if (ThemeFontChanged) ThemeFontChanged();
            });
        return Handled;
    }

    void closeEvent(QCloseEvent* AEvent) override {
        AEvent->ignore();
        AtCallbackEdge([this] {
            if (CloseQuery) CloseQuery();
        });
    }
};
