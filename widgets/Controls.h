#pragma once
// TControl: a visible control placed at Left, Top inside its parent's client
// area; TWinControl: a control whose client area holds other controls.

#include <vector>

#include "widgets/Graphics.h"
#include "widgets/GtkHandles.h"
#include "widgets/Persistent.h"

class TWinControl;

class TControl : public TComponent, public TLoadable {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    int Left() const noexcept { return FLeft; }
    int Top() const noexcept { return FTop; }
    int Width() const noexcept { return FWidth; }
    int Height() const noexcept { return FHeight; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    bool Visible() const noexcept { return FVisible; }
    void SetVisible(bool AVisible);

    TCursor Cursor() const noexcept { return FCursor; }
    void SetCursor(TCursor ACursor);

    // Changing the font makes it the control's own (ParentFont off).
    TFont* Font() noexcept { return &FFont; }
    bool ParentFont() const noexcept { return FParentFont; }
    void SetParentFont(bool AParentFont);

    int TabOrder() const noexcept { return FTabOrder; }
    void SetTabOrder(int ATabOrder);
    bool TabStop() const noexcept { return FTabStop; }
    void SetTabStop(bool ATabStop);

    TWinControl* Parent() const noexcept { return FParent; }
    void SetParent(TWinControl* AParent);

    // For a control that keeps a pointer to another (a label to the control
    // it names): each of the two hears through Notification when the other
    // is destroyed.
    void FreeNotification(TControl* AControl);
    void RemoveFreeNotification(TControl* AControl) noexcept;

    TNotifyEvent OnClick;
    // Runs OnClick with this control as the sender.
    virtual void Click();

    // The outer widget, the one placed in the parent's client area.
    GtkWidget* Handle() const noexcept { return FHandle.get(); }

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;
    void ReadEvent(const std::string& AName, TNotifyEvent AHandler) override;
    void Loaded() override;

protected:
    // Called once by each class's constructor with the widget it built.
    void SetHandle(GtkWidgetPtr AHandle);
    // Labels size themselves to their text: no size request.
    virtual bool AutoSizes() const { return false; }
    // Applies the bounds to the widget.
    virtual void BoundsChanged();
    virtual void VisibleChanged();
    // Shows the font (and its colour) on the widget and every widget inside it.
    virtual void FontChanged();
    // The window that shows the control's cursor, or nullptr before it exists.
    virtual GdkWindow* CursorWindow() const;
    // The parent's font changed, or the control got a parent.
    void ParentFontChanged();
    // AControl, tied to this one by FreeNotification, is being destroyed.
    virtual void Notification(TControl* /*AControl*/) {}

private:
    friend class TWinControl;
    void ApplyCursor();
    void HandleRealized(GtkWidget* AWidget);

    GtkWidgetPtr FHandle;
    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    TCursor FCursor = crDefault;
    TFont FFont;
    bool FParentFont = true;
    bool FTakingParentFont = false;
    int FTabOrder = -1;
    bool FTabStop = false;
    std::vector<TControl*> FFreeNotifies;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    int ControlCount() const noexcept { return static_cast<int>(FControls.size()); }
    TControl* Controls(int AIndex) const { return FControls.at(static_cast<std::size_t>(AIndex)); }

    // The container in which the child controls stand at their Left, Top.
    GtkWidget* ClientArea() const noexcept { return FClientArea; }

    void InsertChild(TComponent* AChild) override;
    void Loaded() override;
    // Tab moves through the visible children that have TabStop, in TabOrder.
    void UpdateFocusChain();

protected:
    void SetClientArea(GtkWidget* AFixed) noexcept { FClientArea = AFixed; }
    // A container's font is its children's parent font; it shows none itself.
    void FontChanged() override;
    // Every child shows its font again, and each text decides anew how large
    // it can be drawn in the room it has.
    void FitTextsAgain();

private:
    friend class TControl;
    void AddControl(TControl* AControl);
    void RemoveControl(TControl* AControl) noexcept;

    GtkWidget* FClientArea = nullptr;  // lives inside Handle()
    std::vector<TControl*> FControls;  // in creation order, which is the stacking order
};
