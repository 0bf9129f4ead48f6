/*
 * Ties the button, edit and label to their toolkit peers: setters pass values on to the peer, and
 * clicks of a button or label come back through OnClick to Click(). ReadProperty runs the setter
 * that matches a property's name and leaves other names to TControl. A label and its focus control
 * are linked from both sides, by FFocusControl and NamingLabels, which SetFocusControl keeps in
 * step.
 */
#include "widgets/StdCtrls.h"

#include <utility>

#include "widgets/Errors.h"

TButton::TButton(TComponent* AOwner) : TControl(AOwner) {
    SetPeer(KeepPeer(WidgetSet::NewButtonPeer(), FButtonPeer));
    FButtonPeer->OnClick = [this] { Click(); };
    SetTabStop(true);
}

void TButton::SetCaption(const std::string& ACaption) {
    FButtonPeer->SetCaption(ACaption);
    // The toolkit may make a new caption for the new text: it takes the font again.
    FontChanged();
}

void TButton::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Caption")
        SetCaption(AValue.AsString());
    else
        TControl::ReadProperty(AName, AValue);
}

TEdit::TEdit(TComponent* AOwner) : TControl(AOwner) {
    SetPeer(KeepPeer(WidgetSet::NewEditPeer(), FEditPeer));
    SetTabStop(true);
}

void TEdit::SetReadOnly(bool AReadOnly) {
    FReadOnly = AReadOnly;
    FEditPeer->SetReadOnly(AReadOnly);
}

void TEdit::SetColor(TColor AColor) {
    FColor = AColor;
    FEditPeer->ShowColors(FColor, Font()->Color());
}

void TEdit::FontChanged() {
    TControl::FontChanged();
    // ShowColors takes both colours at once, so a new font colour goes out with the background
    // kept in FColor.
    FEditPeer->ShowColors(FColor, Font()->Color());
}

void TEdit::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Text")
        SetText(AValue.AsString());
    else if (AName == "ReadOnly")
        SetReadOnly(AValue.AsBool());
    else if (AName == "Color")
        SetColor(ColorFromName(AValue.AsIdentifier()));
    else
        TControl::ReadProperty(AName, AValue);
}

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
    SetPeer(KeepPeer(WidgetSet::NewLabelPeer(), FLabelPeer));
    FLabelPeer->OnClick = [this] { Click(); };
}

TLabel::~TLabel() {
    // The control keeps no name or relation of a label that is gone.
    SetFocusControl(nullptr);
}

void TLabel::SetCaption(const std::string& ACaption) {
    FLabelPeer->SetCaption(ACaption);
    FontChanged();  // the new text may need another size to fit
    // The caption may be the control's accessible name. NameFromLabels reads the front label, so a
    // later label's new caption leaves the name as it was.
    if (FFocusControl) NameFromLabels(*FFocusControl);
}

void TLabel::NameFromLabels(TControl& AControl) {
    const std::vector<TControl*>& Labels = AControl.NamingLabels();
    // The list holds TControl pointers; the cast relies on SetFocusControl putting only labels
    // there.
    AControl.Peer().SetAccessibleName(
        Labels.empty() ? std::string() : static_cast<TLabel*>(Labels.front())->Caption());
}

void TLabel::SetFocusControl(TControl* AControl) {
    if (AControl == this) AControl = nullptr;
    // Setting the same control again must not list this label twice or move it behind the others.
    if (AControl == FFocusControl) return;
    if (TControl* Former = std::exchange(FFocusControl, nullptr)) {
        RemoveFreeNotification(Former);
        // Erased before the name is worked out again: with labels A and B on one edit, A's leaving
        // makes B's caption the edit's name.
        std::erase(Former->NamingLabels(), this);
        FLabelPeer->SetFocusControl(nullptr);
        NameFromLabels(*Former);
    }
    FFocusControl = AControl;
    if (!FFocusControl) return;
    FreeNotification(FFocusControl);
    FFocusControl->NamingLabels().push_back(this);
    FLabelPeer->SetFocusControl(&FFocusControl->Peer());
    NameFromLabels(*FFocusControl);
}

void TLabel::Notification(TControl* AControl) {
    // The control is going: the label names it no more.
    if (AControl != FFocusControl) return;
    // The control's own list is left alone, as the control is going. With the pointer cleared, the
    // label's destructor finds nothing to undo.
    FFocusControl = nullptr;
    FLabelPeer->SetFocusControl(nullptr);
}

void TLabel::SetLinkAddress(const std::string& AAddress) {
    FLinkAddress = AAddress;
    FLabelPeer->SetLinkAddress(AAddress);
}

void TLabel::SetAutoSize(bool AAutoSize) {
    // Set first, because AutoSizes() and TextFit() answer from it.
    FAutoSize = AAutoSize;
    BoundsChanged();
    if (Parent()) Parent()->LayoutChanged();
    FontChanged();
}

void TLabel::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Caption")
        SetCaption(AValue.AsString());
    else if (AName == "AutoSize")
        SetAutoSize(AValue.AsBool());
    else if (AName == "FocusControl") {
        // Every component of the window exists before any property is set.
        const std::string& Name = AValue.AsIdentifier();
        // A label without an owner, or a name that belongs to something other than a TControl,
        // also ends in the error below.
        auto* Control = Owner() ? dynamic_cast<TControl*>(Owner()->FindComponent(Name)) : nullptr;
        if (!Control)
            throw EParserError("line " + std::to_string(AValue.Line) + ": no control " + Name);
        SetFocusControl(Control);
    } else if (AName == "LinkAddress")
        SetLinkAddress(AValue.AsString());
    else
        TControl::ReadProperty(AName, AValue);
}
