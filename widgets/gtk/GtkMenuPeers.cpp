// The peers of the menu bar and its items.

#include "widgets/gtk/GtkAccessibility.h"
#include "widgets/gtk/GtkControlPeer.h"
#include "widgets/gtk/GtkMeasure.h"

namespace {

// Wraps GTK's menu items and menu bar as peers that own their widgets. Add builds the tree: the
// bar appends items to itself, an item appends them to a submenu of its own. An activation travels
// from GTK's signal through DoActivate to OnClick.
class TGtkMenuItem : public TMenuItemPeer {
public:
    TGtkMenuItem() : FItem(OwnWidget(Accessibility::NewMenuItem())) {
        gtk_widget_show(FItem.get());
        // The handler holds a bare pointer to this peer; destroying FItem along with the peer
        // disconnects it.
        g_signal_connect(FItem.get(), "activate", SignalCallback<&TGtkMenuItem::DoActivate>(),
                         this);
    }

    THandle Handle() const noexcept override { return ToHandle(FItem.get()); }
    std::string Caption() const override {
        return gtk_menu_item_get_label(GTK_MENU_ITEM(FItem.get()));
    }
    void SetCaption(const std::string& ACaption) override {
        gtk_menu_item_set_label(GTK_MENU_ITEM(FItem.get()), ACaption.c_str());
    }
    void Add(TMenuItemPeer& AItem) override {
        // Made on the first Add only: a null FSubmenu is how DoActivate knows an item that can be
        // clicked.
        if (!FSubmenu) {
            FSubmenu = gtk_menu_new();
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(FItem.get()), FSubmenu);
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(FSubmenu), ToWidget(AItem.Handle()));
    }

private:
    void DoActivate(GtkWidget*) {
        // An item with a submenu is activated when its submenu opens; that is no click.
        if (!FSubmenu && OnClick) OnClick();
    }

    // A reference besides the parent menu's: if that menu is destroyed first, the pointer stays
    // valid until this peer lets go.
    GtkWidgetPtr FItem;
    GtkWidget* FSubmenu = nullptr;  // owned by the item once attached
};

class TGtkMenuBar : public TMenuBarPeer {
public:
    TGtkMenuBar() : FBar(OwnWidget(gtk_menu_bar_new())) { gtk_widget_show(FBar.get()); }

    THandle Handle() const noexcept override { return ToHandle(FBar.get()); }
    void Add(TMenuItemPeer& AItem) override {
        gtk_menu_shell_append(GTK_MENU_SHELL(FBar.get()), ToWidget(AItem.Handle()));
    }
    void HoldHeight(int AHeight, bool AGiveWayToTitles) override {
        Style::HoldMenuBarHeight(FBar.get(), AHeight, AGiveWayToTitles);
    }
    // The height the bar asks for, not the one it was allocated.
    int ShownHeight() const override { return Measure::RequestedSize(FBar.get()).Height; }

private:
    GtkWidgetPtr FBar;
};

}  // namespace

std::unique_ptr<TMenuItemPeer> WidgetSet::NewMenuItemPeer() {
    return std::make_unique<TGtkMenuItem>();
}

std::unique_ptr<TMenuBarPeer> WidgetSet::NewMenuBarPeer() {
    return std::make_unique<TGtkMenuBar>();
}
