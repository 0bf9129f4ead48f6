/*
 * Ties menu components to their widget set peers. Children read from a description pass through
 * InsertChild and the type check to Add, which joins the peers; clicks travel back from the peer
 * through Click to the handler.
 */
#include "widgets/Menus.h"

#include "widgets/Errors.h"
#include "widgets/InputGate.h"

namespace {

TMenuItem* AsMenuItem(TComponent* AChild) {
    auto* Item = dynamic_cast<TMenuItem*>(AChild);
    if (!Item) throw EParserError(AChild->Name() + " is not a menu item and can't stand in a menu");
    return Item;
}

}  // namespace

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FPeer(WidgetSet::NewMenuItemPeer()) {
    // Calls the virtual Click, so an override in a derived class also sees the peer's clicks.
    FPeer->OnClick = [this] { Click(); };
}

void TMenuItem::Add(TMenuItem* AItem) {
    FPeer->Add(AItem->Peer());
    ++FCount;
}

void TMenuItem::Click() {
    // A click during busy work is dropped, not kept for later, even when code calls Click itself.
    if (OnClick && !InputGate.Busy()) OnClick(this);
}

void TMenuItem::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Caption")
        SetCaption(AValue.AsString());
    else
        TLoadable::ReadProperty(AName, AValue);
}

void TMenuItem::ReadEvent(const std::string& AName, TNotifyEvent AHandler) {
    if (AName == "OnClick")
        OnClick = std::move(AHandler);
    else
        TLoadable::ReadEvent(AName, std::move(AHandler));
}

void TMenuItem::InsertChild(TComponent* AChild) {
    Add(AsMenuItem(AChild));
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), FPeer(WidgetSet::NewMenuBarPeer()) {}

void TMainMenu::InsertChild(TComponent* AChild) {
    Add(AsMenuItem(AChild));
}
