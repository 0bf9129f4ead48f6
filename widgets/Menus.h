#pragma once
// The window's menu bar and its items. Captions are plain text: no
// underline accelerators, no shortcut keys.

#include <string>

#include "widgets/GtkHandles.h"
#include "widgets/Persistent.h"

class TMenuItem : public TComponent, public TLoadable {
public:
    explicit TMenuItem(TComponent* AOwner);

    std::string Caption() const;
    void SetCaption(const std::string& ACaption);
    // Adds AItem at the end of this item's submenu.
    void Add(TMenuItem* AItem);
    int Count() const noexcept { return FCount; }

    TNotifyEvent OnClick;
    virtual void Click();

    GtkWidget* Handle() const noexcept { return FHandle.get(); }

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;
    void ReadEvent(const std::string& AName, TNotifyEvent AHandler) override;
    void InsertChild(TComponent* AChild) override;

private:
    void DoActivate(GtkWidget* AItem);

    GtkWidgetPtr FHandle;
    GtkWidget* FSubmenu = nullptr;  // owned by the item once attached
    int FCount = 0;
};

class TMainMenu : public TComponent, public TLoadable {
public:
    explicit TMainMenu(TComponent* AOwner);

    // Adds a top-level menu at the right end of the bar.
    void Add(TMenuItem* AItem);

    GtkWidget* Handle() const noexcept { return FHandle.get(); }

    void InsertChild(TComponent* AChild) override;

private:
    GtkWidgetPtr FHandle;
};
