#pragma once
// The window's menu bar and its items. Captions are plain text: no
// underline accelerators, no shortcut keys.

#include <memory>
#include <string>

#include "widgets/Persistent.h"
#include "widgets/WidgetSet.h"

class TMenuItem : public TComponent, public TLoadable {
public:
    explicit TMenuItem(TComponent* AOwner);

    std::string Caption() const { return FPeer->Caption(); }
    void SetCaption(const std::string& ACaption) { FPeer->SetCaption(ACaption); }
    // Adds AItem at the end of this item's submenu.
    void Add(TMenuItem* AItem);
    int Count() const noexcept { return FCount; }

    TNotifyEvent OnClick;
    virtual void Click();

    TMenuItemPeer& Peer() const noexcept { return *FPeer; }
    THandle Handle() const noexcept { return FPeer->Handle(); }

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;
    void ReadEvent(const std::string& AName, TNotifyEvent AHandler) override;
    void InsertChild(TComponent* AChild) override;

private:
    std::unique_ptr<TMenuItemPeer> FPeer;
    int FCount = 0;
};

class TMainMenu : public TComponent, public TLoadable {
public:
    explicit TMainMenu(TComponent* AOwner);

    // Adds a top-level menu at the right end of the bar.
    void Add(TMenuItem* AItem) { FPeer->Add(AItem->Peer()); }

    TMenuBarPeer& Peer() const noexcept { return *FPeer; }
    THandle Handle() const noexcept { return FPeer->Handle(); }

    void InsertChild(TComponent* AChild) override;

private:
    std::unique_ptr<TMenuBarPeer> FPeer;
};
