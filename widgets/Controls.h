#pragma once
// TControl: a visible control placed at Left, Top inside its parent's client
// area; TWinControl: a control whose client area holds other controls. Each
// shows itself through its peer (WidgetSet.h).

#include <memory>
#include <optional>
#include <vector>

#include "widgets/Graphics.h"
#include "widgets/Persistent.h"
#include "widgets/Scale.h"
#include "widgets/WidgetSet.h"

class TWinControl;

// A class's peer, its typed pointer kept in AKept for the class's own calls,
// handed on to TControl::SetPeer, which owns it.
template <class TPeer>
std::unique_ptr<TControlPeer> KeepPeer(std::unique_ptr<TPeer> APeer, TPeer*& AKept) {
    AKept = APeer.get();
    return APeer;
}

class TControl : public TComponent, public TLoadable {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    int Left() const noexcept { return FLeft; }
    int Top() const noexcept { return FTop; }
    int Width() const noexcept { return FWidth; }
    int Height() const noexcept { return FHeight; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TBox Box() const noexcept { return {FLeft, FTop, FWidth, FHeight, FVisible}; }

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

    // The labels that name the control for assistive technology, in the
    // order they were given (TLabel::SetFocusControl keeps the list).
    std::vector<TControl*>& NamingLabels() noexcept { return FNamingLabels; }

    // For a control that keeps a pointer to another (a label to the control
    // it names): each of the two hears through Notification when the other
    // is destroyed.
    void FreeNotification(TControl* AControl);
    void RemoveFreeNotification(TControl* AControl) noexcept;

    TNotifyEvent OnClick;
    // Runs OnClick with this control as the sender.
    virtual void Click();

    // How the control's text takes the room its window hands it: not at
    // all, within the control's own size, or within its column (a label).
    enum class TTextFit { None, OwnSize, Column };
    virtual TTextFit TextFit() const { return TTextFit::None; }
    // The room the window hands the control's text; none: the text is drawn
    // in its font as asked.
    void SetTextRoom(std::optional<TSize> ARoom);

    TControlPeer& Peer() const noexcept { return *FPeer; }
    // The toolkit's control (the outer one, placed in the parent's client area).
    THandle Handle() const noexcept { return FPeer->Handle(); }

    void ReadProperty(const std::string& AName, const TPropertyValue& AValue) override;
    void ReadEvent(const std::string& AName, TNotifyEvent AHandler) override;
    void Loaded() override;

protected:
    // Called once by each class's constructor with the peer it made.
    void SetPeer(std::unique_ptr<TControlPeer> APeer);
    bool HasPeer() const noexcept { return FPeer != nullptr; }
    // Labels size themselves to their text: no size of their own.
    virtual bool AutoSizes() const { return false; }
    virtual void BoundsChanged();
    virtual void VisibleChanged();
    // Shows the font (and its colour) on the control, and fits its text again.
    virtual void FontChanged();
    // The parent's font changed, or the control got a parent.
    void ParentFontChanged();
    // AControl, tied to this one by FreeNotification, is being destroyed.
    virtual void Notification(TControl* /*AControl*/) {}
    // The text drawn anew in the room it has: after a new text or font.
    void FitText();

private:
    friend class TWinControl;

    std::unique_ptr<TControlPeer> FPeer;
    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    TCursor FCursor = crDefault;
    TFont FFont;
    bool FParentFont = true;
    bool FTakingParentFont = false;
    int FTabOrder = -1;
    bool FTabStop = false;
    std::optional<TSize> FTextRoom;
    std::vector<TControl*> FFreeNotifies;
    std::vector<TControl*> FNamingLabels;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    int ControlCount() const noexcept { return static_cast<int>(FControls.size()); }
    TControl* Controls(int AIndex) const { return FControls.at(static_cast<std::size_t>(AIndex)); }

    // The toolkit's container in which the child controls stand.
    THandle ClientHandle() const noexcept { return WinPeer().ClientHandle(); }

    void InsertChild(TComponent* AChild) override;
    void Loaded() override;
    // Tab moves through the visible children that have TabStop, in TabOrder.
    void UpdateFocusChain();
    // Something that a room depends on changed (a child's place, size or
    // visibility, the client area): the rooms are handed out again, once
    // the window has been read.
    void LayoutChanged();

protected:
    TWinControlPeer& WinPeer() const noexcept { return static_cast<TWinControlPeer&>(Peer()); }
    // A container's font is its children's parent font; it shows none itself.
    void FontChanged() override;
    // Hands each child the room for its text, as the layout rules give it,
    // and each text decides anew how large it can be drawn there.
    void FitTextsAgain();
    // The scale that the children's peers show their own lengths at: their
    // window's.
    virtual TScale ChildScale() const { return ParentScale(); }
    TScale ParentScale() const { return Parent() ? Parent()->ChildScale() : TScale{}; }
    // Every control inside shows ChildScale again.
    void ChildScaleChanged();
    // The client area, which a label's column may reach to; none before
    // the window has a size.
    virtual std::optional<TSize> ClientRoom() const { return std::nullopt; }
    // Whether a control's text is fitted within its own size too (a
    // button's); a label's always fits its column.
    virtual bool FitsOwnSizes() const { return false; }
    // While held (a window scaling all its lengths), no change hands out
    // rooms; FitTextsAgain does once it is done.
    void HoldLayout(bool AHeld);

private:
    friend class TControl;
    void AddControl(TControl* AControl);
    void RemoveControl(TControl* AControl) noexcept;
    std::vector<std::optional<TSize>> TextRooms() const;

    std::vector<TControl*> FControls;  // in creation order, which is the stacking order
    bool FLoaded = false;
    bool FHeld = false;
};
