/*
 * Wraps GTK's menu bar and menu items as components. Each component holds its own reference to its
 * widget, and Add places that widget in a menu shell. Children from a stored description come in
 * through InsertChild, which checks their type and calls Add; a user's choice goes from the
 * "activate" signal through DoActivate and Click to OnClick.
 */
#include "widgets/Menus.h"

#include <gtk/gtk.h>

#include "widgets/Busy.h"
#include "widgets/Callback.h"
#include "widgets/Errors.h"
#include "widgets/WidgetSet.h"

namespace {

// Throws before anything is added, so a wrong child leaves the menu as it was.
TMenuItem* AsMenuItem(TComponent* AChild) {
    auto* Item = dynamic_cast<TMenuItem*>(AChild);
    if (!Item) throw EParserError(AChild->Name() + " is not a menu item and can't stand in a menu");
    return Item;
}

}  // namespace

TMenuItem::TMenuItem(TComponent* AOwner)
    : TComponent(AOwner), FHandle(OwnWidget(WidgetSet::NewMenuItem())) {
    gtk_widget_show(FHandle.get());
    // The handler gets a bare this pointer; FHandle destroys the widget along with the item, which
    // ends the connection.
    g_signal_connect(FHandle.get(), "activate", SignalCallback<&TMenuItem::DoActivate>(), this);
}

std::string TMenuItem::Caption() const {
    return gtk_menu_item_get_label(GTK_MENU_ITEM(FHandle.get()));
}

void TMenuItem::SetCaption(const std::string& ACaption) {
    gtk_menu_item_set_label(GTK_MENU_ITEM(FHandle.get()), ACaption.c_str());
}

void TMenuItem::Add(TMenuItem* AItem) {
    // The submenu is made at the first Add only. Until then FSubmenu is null, which is how
    // DoActivate knows an item that can be clicked.
    if (!FSubmenu) {
        FSubmenu = gtk_menu_new();
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(FHandle.get()), FSubmenu);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(FSubmenu), AItem->Handle());
    ++FCount;
}

void TMenuItem::Click() {
    // A click that comes while Busy() holds is dropped, not kept for later.
    if (OnClick && !Busy()) OnClick(this);
}

void TMenuItem::DoActivate(GtkWidget*) {
    // An item with a submenu is activated when its submenu opens; that is no click.
    if (!FSubmenu) Click();
}

void TMenuItem::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Caption")
        SetCaption(AValue.AsString());
    else
        TLoadable::ReadProperty(AName, AValue);
}

void TMenuItem::ReadEvent(const std::string& AName, TNotifyEvent AHandler) {
    // A second OnClick replaces the first; other event names end in the base's EParserError.
    if (AName == "OnClick")
        OnClick = std::move(AHandler);
    else
        TLoadable::ReadEvent(AName, std::move(AHandler));
}

void TMenuItem::InsertChild(TComponent* AChild) {
    Add(AsMenuItem(AChild));
}

TMainMenu::TMainMenu(TComponent* AOwner)
    : TComponent(AOwner), FHandle(OwnWidget(gtk_menu_bar_new())) {
    gtk_widget_show(FHandle.get());
}

void TMainMenu::Add(TMenuItem* AItem) {
    gtk_menu_shell_append(GTK_MENU_SHELL(FHandle.get()), AItem->Handle());
}

void TMainMenu::InsertChild(TComponent* AChild) {
    Add(AsMenuItem(AChild));
}
