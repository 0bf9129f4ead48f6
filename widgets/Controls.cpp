/*
 * Keeps GTK widgets in step with the position, visibility, font, cursor and tab order stored in
 * the controls. Setters store the value and then run a step that applies it, which does nothing
 * while the widget is missing. Parent and child point at each other: SetParent works through the
 * parent's AddControl and RemoveControl, and both destructors undo the link. Font changes run down
 * from a container to the children that follow its font, while changes of visibility or tab order
 * run up to the parent, which rebuilds its focus chain.
 */
#include "widgets/Controls.h"

#include <algorithm>
#include <utility>

#include "widgets/Busy.h"
#include "widgets/Callback.h"
#include "widgets/Errors.h"
#include "widgets/WidgetSet.h"

namespace {

int IntProperty(const TPropertyValue& AValue) {
    return AValue.AsInt();
}

// A colour by its name (clRed) or, for one that has none, by its stored value.
TColor ColorProperty(const TPropertyValue& AValue) {
    // The stored number is taken as the colour value unchanged.
    if (AValue.Kind == TPropertyValue::TKind::Integer) return static_cast<TColor>(AValue.Integer);
    return ColorFromName(AValue.AsIdentifier());
}

}  // namespace

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    // A change from outside makes the font the control's own. One that ParentFontChanged makes is
    // marked by FTakingParentFont and leaves ParentFont on.
    FFont.OnChange = [this] {
        if (!FTakingParentFont) FParentFont = false;
        FontChanged();
    };
}

// The list is emptied before the loop, so a Notification that calls RemoveFreeNotification can't
// disturb the iteration. The derived parts of this object are already gone by then, so a receiver
// should only compare the pointer. FHandle is still alive here, which RemoveControl needs to take
// the widget out of the parent.
TControl::~TControl() {
    // Each one told forgets this control before it hears of its end.
    for (TControl* Control : std::exchange(FFreeNotifies, {})) {
        std::erase(Control->FFreeNotifies, this);
        Control->Notification(this);
    }
    if (FParent) FParent->RemoveControl(this);
}

// Both controls list each other, so whichever dies first can tell the other. Because the lists
// mirror each other, looking in one is enough to find a duplicate; null and the control itself are
// ignored.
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

void TControl::SetHandle(GtkWidgetPtr AHandle) {
    FHandle = std::move(AHandle);
    // This runs inside a constructor, so the virtual VisibleChanged below is the version of the
    // class being built, not of one derived from it.
    WidgetSet::PrepareControl(FHandle.get());
    // The cursor needs the widget's GdkWindow, which exists once realized.
    g_signal_connect_after(FHandle.get(), "realize", SignalCallback<&TControl::HandleRealized>(),
                           this);
    VisibleChanged();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    BoundsChanged();
}

void TControl::BoundsChanged() {
    if (!FHandle) return;
    // gtk_fixed_move works only on a widget that already stands in the client area, which is why
    // SetParent calls AddControl before BoundsChanged.
    if (FParent && FParent->ClientArea())
        gtk_fixed_move(GTK_FIXED(FParent->ClientArea()), FHandle.get(), FLeft, FTop);
    if (!AutoSizes()) gtk_widget_set_size_request(FHandle.get(), FWidth, FHeight);
}

void TControl::SetVisible(bool AVisible) {
    FVisible = AVisible;
    VisibleChanged();
    // The focus chain holds visible controls only, so showing or hiding one changes it.
    if (FParent) FParent->UpdateFocusChain();
}

void TControl::VisibleChanged() {
    if (!FHandle) return;
    // A hidden control stays hidden even when its window is shown as a whole.
    gtk_widget_set_no_show_all(FHandle.get(), !FVisible);
    if (FVisible)
        gtk_widget_show(FHandle.get());
    else
        gtk_widget_hide(FHandle.get());
}

void TControl::SetCursor(TCursor ACursor) {
    FCursor = ACursor;
    ApplyCursor();
}

GdkWindow* TControl::CursorWindow() const {
    // For a widget without a window of its own, GTK would return the window of its parent, and a
    // cursor set there would show over the parent too.
    return FHandle && gtk_widget_get_has_window(FHandle.get())
               ? gtk_widget_get_window(FHandle.get())
               : nullptr;
}

void TControl::ApplyCursor() {
    GdkWindow* Window = CursorWindow();
    if (!Window) return;  // HandleRealized comes back to it
    GdkCursorPtr Cursor = WidgetSet::NewCursor(FCursor);
    // GDK keeps its own reference to the cursor, so the local one may go at the end of this
    // method.
    gdk_window_set_cursor(Window, Cursor.get());
}

void TControl::HandleRealized(GtkWidget*) {
    ApplyCursor();
}

void TControl::SetParentFont(bool AParentFont) {
    FParentFont = AParentFont;
    ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    // Assign reports through OnChange, which would switch ParentFont off without this flag, and
    // the control would follow its parent only once. For a container, the same report reaches
    // FontChanged and so goes on to its children.
    FTakingParentFont = true;
    FFont.Assign(*FParent->Font());
    FTakingParentFont = false;
}

void TControl::FontChanged() {
    if (FHandle) WidgetSet::ShowFont(FHandle.get(), FFont);
}

void TControl::SetTabOrder(int ATabOrder) {
    FTabOrder = ATabOrder;
    if (FParent) FParent->UpdateFocusChain();
}

void TControl::SetTabStop(bool ATabStop) {
    FTabStop = ATabStop;
    if (FParent) FParent->UpdateFocusChain();
}

void TControl::SetParent(TWinControl* AParent) {
    // Setting the same parent again changes nothing, so the control keeps its place in the
    // stacking order. A real change leaves the old parent first and goes to the end of the new
    // one's list. With a null parent the control keeps its bounds and font.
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
    if (OnClick && !Busy()) OnClick(this);
}

// Bounds arrive one at a time, each keeping the other three: Left 8, Top 16 and Width 75 on a new
// control give (8, 0, 0, 0), (8, 16, 0, 0) and (8, 16, 75, 0). Changing a font property also turns
// ParentFont off through OnChange. Names not known here go on to TLoadable.
void TControl::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Left")
        SetBounds(IntProperty(AValue), FTop, FWidth, FHeight);
    else if (AName == "Top")
        SetBounds(FLeft, IntProperty(AValue), FWidth, FHeight);
    else if (AName == "Width")
        SetBounds(FLeft, FTop, IntProperty(AValue), FHeight);
    else if (AName == "Height")
        SetBounds(FLeft, FTop, FWidth, IntProperty(AValue));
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
        // The set replaces the style as a whole: its names are joined as bits, and an empty set
        // gives 0, no style.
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

// Takes the parent's font and sets the cursor once more after loading; a control with ParentFont
// off keeps its own font.
void TControl::Loaded() {
    ParentFontChanged();
    ApplyCursor();
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // The children outlive this part of the object (the component tree frees
    // them later); they must not call back into it.
    for (TControl* Control : FControls) Control->FParent = nullptr;
}

void TWinControl::AddControl(TControl* AControl) {
    FControls.push_back(AControl);
    // A control without a widget is only listed. One with a widget is placed at once, and
    // SetParent then applies its size.
    if (FClientArea && AControl->Handle())
        gtk_fixed_put(GTK_FIXED(FClientArea), AControl->Handle(), AControl->Left(),
                      AControl->Top());
    UpdateFocusChain();
}

void TWinControl::RemoveControl(TControl* AControl) noexcept {
    std::erase(FControls, AControl);
    // The widget's actual parent is checked, because gtk_container_remove accepts only a child of
    // that container.
    if (FClientArea && AControl->Handle() &&
        gtk_widget_get_parent(AControl->Handle()) == FClientArea)
        gtk_container_remove(GTK_CONTAINER(FClientArea), AControl->Handle());
}

void TWinControl::InsertChild(TComponent* AChild) {
    // Non-visual components (menus, dialogs, digest components) only belong
    // to the window; controls also stand in it.
    if (auto* Control = dynamic_cast<TControl*>(AChild)) Control->SetParent(this);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    UpdateFocusChain();
}

void TWinControl::UpdateFocusChain() {
    if (!FClientArea) return;
    std::vector<TControl*> Chain;
    for (TControl* Control : FControls)
        if (Control->TabStop() && Control->Visible() && Control->Handle()) Chain.push_back(Control);
    // The sort is stable, so equal tab orders keep creation order: A, B and C with orders 2, 0 and
    // 0 give B, C, A. Controls left at the default of -1 come first.
    std::stable_sort(Chain.begin(), Chain.end(), [](const TControl* A, const TControl* B) {
        return A->TabOrder() < B->TabOrder();
    });
    std::vector<GtkWidget*> Widgets;
    for (const TControl* Control : Chain) Widgets.push_back(Control->Handle());
    WidgetSet::SetFocusChain(FClientArea, Widgets);
}

void TWinControl::FontChanged() {
    // Children with ParentFont off ignore this call, so a font set on a control of its own
    // survives changes above it.
    for (TControl* Control : FControls) Control->ParentFontChanged();
}

void TWinControl::FitTextsAgain() {
    // FontChanged is called directly, not through the font's OnChange, so drawing again doesn't by
    // itself turn a child's ParentFont off.
    for (TControl* Control : FControls) Control->FontChanged();
}
