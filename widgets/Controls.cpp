/*
 * Keeps the state of controls and containers and passes it on to their peers, the toolkit's side
 * of each, whenever one exists. Setters store the value first, then tell the peer, then let the
 * parent renew its focus chain or layout. Fonts flow from parent to child while ParentFont is on.
 * Text fitting flows the same way: a container works out a room for each child's text and the
 * child shrinks its text to it, but not before the container's Loaded has run.
 */
#include "widgets/Controls.h"

#include <algorithm>
#include <utility>

#include "widgets/Errors.h"
#include "widgets/InputGate.h"

namespace {

// A colour by its name (clRed) or, for one that has none, by its stored value.
TColor ColorProperty(const TPropertyValue& AValue) {
    if (AValue.Kind == TPropertyValue::TKind::Integer) return static_cast<TColor>(AValue.Integer);
    return ColorFromName(AValue.AsIdentifier());
}

}  // namespace

// Any change to the font counts as the control's own choice and ends its following of the parent,
// except while ParentFontChanged is copying the parent's font in.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    FFont.OnChange = [this] {
        if (!FTakingParentFont) FParentFont = false;
        FontChanged();
    };
}

TControl::~TControl() {
    // Each one told forgets this control before it hears of its end.
    for (TControl* Control : std::exchange(FFreeNotifies, {})) {
        std::erase(Control->FFreeNotifies, this);
        Control->Notification(this);
    }
    if (FParent) FParent->RemoveControl(this);
}

// The link is entered on both sides, so whichever control goes first tells the other and no list
// keeps a dangling pointer. As both lists change together, looking for a duplicate in one of them
// is enough.
void TControl::FreeNotification(TControl* AControl) {
    if (!AControl || AControl == this ||
        std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AControl) != FFreeNotifies.end())
        return;
    FFreeNotifies.push_back(AControl);
    AControl->FFreeNotifies.push_back(this);
}

void TControl::RemoveFreeNotification(TControl* AControl) noexcept {
    if (!AControl) return;
    std::erase(FFreeNotifies, AControl);
    std::erase(AControl->FFreeNotifies, this);
}

// Only visibility is handed to the new peer here; the place and size follow from BoundsChanged,
// for instance when a parent is set.
void TControl::SetPeer(std::unique_ptr<TControlPeer> APeer) {
    FPeer = std::move(APeer);
    VisibleChanged();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    BoundsChanged();
    // Moving one control can change the room of its siblings' texts, so the parent works out all
    // of them again.
    if (FParent) FParent->LayoutChanged();
}

void TControl::BoundsChanged() {
    if (!FPeer) return;
    if (FParent) FParent->WinPeer().MoveChild(*FPeer, {FLeft, FTop});
    FPeer->SetSize({FWidth, FHeight}, AutoSizes());
}

void TControl::SetVisible(bool AVisible) {
    FVisible = AVisible;
    VisibleChanged();
    if (FParent) {
        FParent->UpdateFocusChain();
        FParent->LayoutChanged();
    }
}

void TControl::VisibleChanged() {
    if (FPeer) FPeer->SetVisible(FVisible);
}

void TControl::SetCursor(TCursor ACursor) {
    FCursor = ACursor;
    if (FPeer) FPeer->SetCursor(FCursor);
}

void TControl::SetParentFont(bool AParentFont) {
    FParentFont = AParentFont;
    ParentFontChanged();
}

// Without FTakingParentFont the copy would look like a font of the control's own, FParentFont
// would be cleared, and later changes of the parent's font would no longer arrive.
void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    FTakingParentFont = true;
    FFont.Assign(*FParent->Font());
    FTakingParentFont = false;
}

void TControl::FontChanged() {
    if (!FPeer) return;
    FPeer->ShowFont(FFont);
    FitText();
}

// Starts from the asked size each time, not from the size shown last, so a text shrunk earlier can
// grow back when its room does. With no room set, the asked size stays.
void TControl::FitText() {
    if (!FPeer) return;
    const std::optional<TTextSize> Asked = FPeer->ShowAskedTextSize();
    if (!Asked || !FTextRoom) return;
    const TTextSize Fitted = FittedTextSize(
        *Asked, [this](TTextSize ASize) { return FPeer->TextFitsAt(ASize, *FTextRoom); });
    if (Fitted != *Asked) FPeer->ShowTextSize(Fitted);
}

void TControl::SetTextRoom(std::optional<TSize> ARoom) {
    if (ARoom == FTextRoom) return;
    FTextRoom = ARoom;
    FitText();
}

void TControl::SetTabOrder(int ATabOrder) {
    FTabOrder = ATabOrder;
    if (FParent) FParent->UpdateFocusChain();
}

void TControl::SetTabStop(bool ATabStop) {
    FTabStop = ATabStop;
    if (FParent) FParent->UpdateFocusChain();
}

// The old parent lets go while FParent still names it. The bounds and font come after AddControl,
// since the peer must stand in the new parent before it can be moved there. A null parent only
// detaches the control.
void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    if (FParent) FParent->RemoveControl(this);
    FParent = AParent;
    if (FParent) {
        FParent->AddControl(this);
        BoundsChanged();
        ParentFontChanged();
    }
}

void TControl::Click() {
    // No handler runs inside another that waits for its work (Busy.h).
    if (OnClick && !InputGate.Busy()) OnClick(this);
}

// Each of the four bounds arrives alone and keeps the other three as they are, so a control passes
// through half-read places until all are in.
void TControl::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Left")
        SetBounds(AValue.AsInt(), FTop, FWidth, FHeight);
    else if (AName == "Top")
        SetBounds(FLeft, AValue.AsInt(), FWidth, FHeight);
    else if (AName == "Width")
        SetBounds(FLeft, FTop, AValue.AsInt(), FHeight);
    else if (AName == "Height")
        SetBounds(FLeft, FTop, FWidth, AValue.AsInt());
    else if (AName == "Visible")
        SetVisible(AValue.AsBool());
    else if (AName == "Cursor")
        SetCursor(CursorFromName(AValue.AsIdentifier()));
    else if (AName == "ParentFont")
        SetParentFont(AValue.AsBool());
    else if (AName == "Font.Name")
        FFont.SetName(AValue.AsString());
    else if (AName == "Font.Height")
        FFont.SetHeight(AValue.AsInt());
    else if (AName == "Font.Color")
        FFont.SetColor(ColorProperty(AValue));
    else if (AName == "Font.Style") {
        // The set replaces the whole style: names are joined bit by bit, and an empty set clears
        // every style.
        TFontStyles Style = 0;
        for (const std::string& Name : AValue.AsSet())
            Style |= static_cast<unsigned>(FontStyleFromName(Name));
        FFont.SetStyle(Style);
    } else if (AName == "TabOrder")
        SetTabOrder(AValue.AsInt());
    else if (AName == "TabStop")
        SetTabStop(AValue.AsBool());
    else
        TLoadable::ReadProperty(AName, AValue);
}

void TControl::ReadEvent(const std::string& AName, TNotifyEvent AHandler) {
    if (AName == "OnClick")
        OnClick = std::move(AHandler);
    else
        TLoadable::ReadEvent(AName, std::move(AHandler));
}

void TControl::Loaded() {
    ParentFontChanged();
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // The children outlive this part of the object (the component tree frees
    // them later); they must not call back into it.
    for (TControl* Control : FControls) Control->FParent = nullptr;
}

// The control joins FControls before the focus chain and layout are renewed, as both are built
// from that list. The scale is shown before the peer is placed.
void TWinControl::AddControl(TControl* AControl) {
    FControls.push_back(AControl);
    if (AControl->FPeer) {
        AControl->FPeer->ShowScale(ChildScale());
        WinPeer().AddChild(*AControl->FPeer, {AControl->Left(), AControl->Top()});
    }
    UpdateFocusChain();
    LayoutChanged();
}

void TWinControl::RemoveControl(TControl* AControl) noexcept {
    std::erase(FControls, AControl);
    if (AControl->FPeer) WinPeer().RemoveChild(*AControl->FPeer);
}

// Each nested container passes on its own ChildScale, not the one of the container that started
// the walk.
void TWinControl::ChildScaleChanged() {
    for (TControl* Control : FControls) {
        if (Control->FPeer) Control->FPeer->ShowScale(ChildScale());
        if (auto* Container = dynamic_cast<TWinControl*>(Control)) Container->ChildScaleChanged();
    }
}

void TWinControl::InsertChild(TComponent* AChild) {
    // Non-visual components (menus, dialogs, digest components) only belong
    // to the window; controls also stand in it.
    if (auto* Control = dynamic_cast<TControl*>(AChild)) Control->SetParent(this);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    UpdateFocusChain();
    // The texts, fonts, places and the window's size are all known now: each
    // text is fitted once, not in every passing state of the reading.
    FLoaded = true;
    // FLoaded has to be set by now, or this call would return without fitting anything.
    LayoutChanged();
}

void TWinControl::UpdateFocusChain() {
    std::vector<TTabStop> Stops;
    for (const TControl* Control : FControls)
        Stops.push_back({Control->TabStop(), Control->Visible(), Control->TabOrder()});
    std::vector<TControlPeer*> Chain;
    // Stops was filled in the order of FControls, so the indices TabChain returns are valid for
    // both.
    for (const std::size_t I : TabChain(Stops)) Chain.push_back(FControls[I]->FPeer.get());
    WinPeer().SetTabOrder(Chain);
}

// A child with a font of its own ignores the call; one that follows takes the new font, and a
// container among them passes it further down in the same way.
void TWinControl::FontChanged() {
    for (TControl* Control : FControls) Control->ParentFontChanged();
}

// The result runs parallel to FControls; an empty entry means the text is not limited. With
// OwnSize, a control of 80 by 24 gets a room of 80 by 24, but one whose width is still 0 gets
// none.
std::vector<std::optional<TSize>> TWinControl::TextRooms() const {
    const std::optional<TSize> Client = ClientRoom();
    std::vector<TBox> Boxes;
    for (const TControl* Control : FControls) Boxes.push_back(Control->Box());
    std::vector<std::optional<TSize>> Rooms(FControls.size());
    for (std::size_t I = 0; I < FControls.size(); ++I) {
        const TControl& Control = *FControls[I];
        switch (Control.TextFit()) {
            case TTextFit::Column:
                if (Client) Rooms[I] = LabelRoom(Boxes, I, *Client);
                break;
            case TTextFit::OwnSize:
                if (FitsOwnSizes() && Control.Width() > 0 && Control.Height() > 0)
                    Rooms[I] = TSize{Control.Width(), Control.Height()};
                break;
            case TTextFit::None:
                break;
        }
    }
    return Rooms;
}

// SetTextRoom ignores an unchanged room, so only the controls whose room differs are measured
// again.
void TWinControl::LayoutChanged() {
    if (!FLoaded || FHeld) return;
    const std::vector<std::optional<TSize>> Rooms = TextRooms();
    for (std::size_t I = 0; I < FControls.size(); ++I) FControls[I]->SetTextRoom(Rooms[I]);
}

// Letting go does not fit anything by itself: changes made while held take effect at the next
// LayoutChanged or FitTextsAgain.
void TWinControl::HoldLayout(bool AHeld) {
    FHeld = AHeld;
}

// For when the same room may need another text size. The room is written directly because
// SetTextRoom would return early on an equal one; FontChanged then shows the font and fits the
// text. Neither FLoaded nor FHeld stops this pass.
void TWinControl::FitTextsAgain() {
    const std::vector<std::optional<TSize>> Rooms = TextRooms();
    for (std::size_t I = 0; I < FControls.size(); ++I) {
        FControls[I]->FTextRoom = Rooms[I];
        FControls[I]->FontChanged();
    }
}
