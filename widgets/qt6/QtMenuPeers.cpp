// The peers of the menu bar (a QMenuBar) and its items (a QAction each,
// with a QMenu once an item is added beneath it).

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "widgets/qt6/QtCaptions.h"
#include "widgets/qt6/QtControlPeer.h"

namespace {

class TQtMenuItem : public TMenuItemPeer {
public:
    TQtMenuItem() {
        QObject::connect(&FAction, &QAction::triggered, &FAction, [this] {
            AtCallbackEdge([this] {
                // An item with a submenu only opens it.
                if (!FSubmenu && OnClick) OnClick();
            });
        });
    }

    THandle Handle() const noexcept override { return ToHandle(const_cast<QAction*>(&FAction)); }
    std::string Caption() const override { return FCaption; }
    void SetCaption(const std::string& ACaption) override {
        FCaption = ACaption;
        FAction.setText(Captions::WithoutMnemonic(ACaption));
        if (FSubmenu) FSubmenu->setTitle(FAction.text());
    }
    void Add(TMenuItemPeer& AItem) override {
        if (!FSubmenu) {
            FSubmenu = std::make_unique<QMenu>(FAction.text());
            FAction.setMenu(FSubmenu.get());
        }
        FSubmenu->addAction(qobject_cast<QAction*>(ToObject(AItem.Handle())));
    }

private:
    std::string FCaption;
    QAction FAction;
    std::unique_ptr<QMenu> FSubmenu;
};

class TQtMenuBar : public TMenuBarPeer {
public:
    TQtMenuBar() : FBar(new QMenuBar) {
        // In the window as described, never in a desktop's global menu.
        FBar->setNativeMenuBar(false);
    }
    ~TQtMenuBar() override { delete FBar.data(); }
    TQtMenuBar(const TQtMenuBar&) = delete;
    TQtMenuBar& operator=(const TQtMenuBar&) = delete;

    THandle Handle() const noexcept override { return ToHandle(FBar.data()); }
    void Add(TMenuItemPeer& AItem) override {
        FBar->addAction(qobject_cast<QAction*>(ToObject(AItem.Handle())));
    }
    void HoldHeight(int AHeight, bool AGiveWayToTitles) override {
        // Titles taller than the bar make it as tall as their text.
        const int Titles = AGiveWayToTitles ? QFontMetrics(FBar->font()).height() : 0;
        FBar->setFixedHeight(std::max(AHeight, Titles));
    }
    int ShownHeight() const override {
        return FBar->minimumHeight() > 0 ? FBar->height() : FBar->sizeHint().height();
    }

private:
    QPointer<QMenuBar> FBar;
};

}  // namespace

std::unique_ptr<TMenuItemPeer> WidgetSet::NewMenuItemPeer() {
    return std::make_unique<TQtMenuItem>();
}

std::unique_ptr<TMenuBarPeer> WidgetSet::NewMenuBarPeer() {
    return std::make_unique<TQtMenuBar>();
}
