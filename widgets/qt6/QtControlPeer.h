#pragma once
// What every Qt peer shares: the handle the window library sees, and the
// control's widget with its size, visibility, cursor and font.

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

#include "widgets/WidgetSet.h"
#include "widgets/qt6/QtFonts.h"
#include "widgets/qt6/QtPlacement.h"

inline THandle ToHandle(QObject* AObject) noexcept {
    return reinterpret_cast<THandle>(AObject);
}
inline QObject* ToObject(THandle AHandle) noexcept {
    return reinterpret_cast<QObject*>(AHandle);
}
inline QWidget* ToWidget(THandle AHandle) noexcept {
    return qobject_cast<QWidget*>(ToObject(AHandle));
}
inline QWidget* WindowOf(TFormPeer* APeer) noexcept {
    return APeer ? ToWidget(APeer->Handle()) : nullptr;
}

// The part of a peer of interface TInterface that every control has: its
// widget of class TWidget, owned by the peer.
template <class TInterface, class TWidget = QWidget>
class TQtControl : public TInterface {
public:
    explicit TQtControl(TWidget* AWidget) : FWidget(AWidget) {}
    ~TQtControl() override { delete FWidget.data(); }
    TQtControl(const TQtControl&) = delete;
    TQtControl& operator=(const TQtControl&) = delete;

    THandle Handle() const noexcept override { return ToHandle(FWidget.data()); }
    TWidget* Widget() const noexcept { return FWidget.data(); }

    void SetSize(TSize ASize, bool AAutoSize) override {
        FAutoSize = AAutoSize;
        if (AAutoSize)
            FitToContent();
        else
            Widget()->resize(ASize.Width, ASize.Height);
    }

    void SetVisible(bool AVisible) override { Placement::AskVisible(Widget(), AVisible); }

    void SetCursor(TCursor ACursor) override {
        if (ACursor == crHandPoint)
            Widget()->setCursor(Qt::PointingHandCursor);
        else
            Widget()->unsetCursor();
    }

    void ShowFont(const TFont& AFont) override {
        Fonts::Show(Widget(), AFont);
        if (FAutoSize) FitToContent();
    }
    // A control's text takes no room of its window's unless its peer says so.
    std::optional<TTextSize> ShowAskedTextSize() override { return std::nullopt; }
    bool TextFitsAt(TTextSize, TSize) override { return true; }
    void ShowTextSize(TTextSize) override {}

    void ShowScale(const TScale&) override {}

    void SetAccessibleName(const std::string& AName) override {
        Widget()->setAccessibleName(QString::fromStdString(AName));
    }

protected:
    // A control that sizes itself takes the size its content asks.
    void FitToContent() { Widget()->resize(Widget()->sizeHint()); }
    bool AutoSized() const noexcept { return FAutoSize; }

private:
    QPointer<TWidget> FWidget;
    bool FAutoSize = false;
};
