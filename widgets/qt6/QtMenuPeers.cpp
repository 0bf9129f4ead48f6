// The peers of the menu bar (a QMenuBar) and its items (a QAction each,
// with a QMenu once an item is added beneath it; QtMenuAccessible.h).

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <algorithm>

#include "widgets/qt6/QtCaptions.h"
#include "widgets/qt6/QtControlPeer.h"
#include "widgets/qt6/QtMenuAccessible.h"

namespace {

class TQtMenuItem : public TMenuItemPeer {
public:
    TQtMenuItem() {
        MenuAccessible::Install();
        QObject::connect(&FAction, &QAction::triggered, &FAction, [this] {
            AtCallbackEdge([this] {
                // An item with a submenu only opens it.
                if (!FSubmenu && OnClick) OnClick();
            });
        });
    }

    THandle Handle() const noexcept override {
        return ToHandle(const_cast<TPeerMenuAction*>(&FAction));
    }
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
    TPeerMenuAction FAction;
    std::unique_ptr<QMenu> FSubmenu;
};

// The style's padding above and below a title gives way before the bar
// grows: a title is no taller than the bar, nor than its text where that is
// taller (the bar then grows to it).
class TTitlesInBar : public QProxyStyle {
public:
    int BarHeight = 0;

    QSize sizeFromContents(ContentsType AType, const QStyleOption* AOption, const QSize& AContents,
                           const QWidget* AWidget) const override {
        QSize Size = QProxyStyle::sizeFromContents(AType, AOption, AContents, AWidget);
        if (AType == CT_MenuBarItem && BarHeight > 0)
            Size.setHeight(std::min(Size.height(), std::max(BarHeight, AContents.height())));
        return Size;
    }
};

class TQtMenuBar : public TMenuBarPeer {
public:
    TQtMenuBar() : FBar(new QMenuBar) {
        // In the window as described, never in a desktop's global menu.
        FBar->setNativeMenuBar(false);
        FBar->setStyle(&FStyle);
    }
    ~TQtMenuBar() override { delete FBar.data(); }
    TQtMenuBar(const TQtMenuBar&) = delete;
    TQtMenuBar& operator=(const TQtMenuBar&) = delete;

    THandle Handle() const noexcept override { return ToHandle(FBar.data()); }
    void Add(TMenuItemPeer& AItem) override {
        FBar->addAction(qobject_cast<QAction*>(ToObject(AItem.Handle())));
        if (FHeldHeight > 0) Hold();
    }
    void HoldHeight(int AHeight, bool AGiveWayToTitles) override {
        FHeldHeight = AHeight;
        FGiveWayToTitles = AGiveWayToTitles;
        Hold();
    }
    int ShownHeight() const override {
        return FBar->minimumHeight() > 0 ? FBar->height() : FBar->sizeHint().height();
    }

private:
    // Titles taller than the bar make it as tall as their text, measured as
    // the bar measures it.
    void Hold() {
        int Titles = 0;
        if (FGiveWayToTitles) {
            const QFontMetrics Metrics(FBar->font());
            Titles = Metrics.height();
            for (const QAction* Title : FBar->actions())
                Titles =
                    std::max(Titles, Metrics.size(Qt::TextShowMnemonic, Title->text()).height());
        }
        FStyle.BarHeight = std::max(FHeldHeight, Titles);
        FBar->setFixedHeight(FStyle.BarHeight);
    }

    int FHeldHeight = 0;
    bool FGiveWayToTitles = false;
    TTitlesInBar FStyle;  // outlives the bar, which does not own it
    QPointer<QMenuBar> FBar;
};

}  // namespace

std::unique_ptr<TMenuItemPeer> WidgetSet::NewMenuItemPeer() {
    return std::make_unique<TQtMenuItem>();
}

std::unique_ptr<TMenuBarPeer> WidgetSet::NewMenuBarPeer() {
    return std::make_unique<TQtMenuBar>();
}
