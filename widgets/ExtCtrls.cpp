#include "widgets/ExtCtrls.h"

#include <algorithm>

TRadioGroup::TRadioGroup(TComponent* AOwner) : TControl(AOwner) {
    SetPeer(KeepPeer(WidgetSet::NewRadioGroupPeer(), FGroupPeer));
    SetTabStop(true);
    BuildButtons();
}

void TRadioGroup::SetCaption(const std::string& ACaption) {
    FGroupPeer->SetCaption(ACaption);
    FontChanged();
}

// The selection is kept by position, not by text: with item 2 selected, a new list of two items
// has no such index, and none is selected.
void TRadioGroup::SetItems(std::vector<std::string> AItems) {
    const int Selected = ItemIndex();
    FItems = std::move(AItems);
    BuildButtons();
    SetItemIndex(Selected);
}

void TRadioGroup::SetColumns(int AColumns) {
    const int Selected = ItemIndex();
    FColumns = std::max(1, AColumns);
    BuildButtons();
    SetItemIndex(Selected);
}

void TRadioGroup::BuildButtons() {
    FGroupPeer->SetItems(FItems, FColumns);
    FontChanged();  // the new buttons take the group's font
}

// ItemIndex picks among buttons that exist already, so a description has to give Items first; an
// index read before them selects none.
void TRadioGroup::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Caption")
        SetCaption(AValue.AsString());
    else if (AName == "Items")
        SetItems(AValue.AsList());
    else if (AName == "Columns")
        SetColumns(AValue.AsInt());
    else if (AName == "ItemIndex")
        SetItemIndex(AValue.AsInt());
    else
        TControl::ReadProperty(AName, AValue);
}

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
    SetPeer(KeepPeer(WidgetSet::NewImagePeer(), FImagePeer));
}

void TImage::SetPicture(std::string AResourceName) {
    FPictureName = std::move(AResourceName);
    FPicture.reset();
    if (!FPictureName.empty()) FPicture = LoadResourcePicture(FPictureName);
    ShowPicture();
}

void TImage::SetStretch(bool AStretch) {
    FStretch = AStretch;
    ShowPicture();
}

void TImage::SetProportional(bool AProportional) {
    FProportional = AProportional;
    ShowPicture();
}

void TImage::BoundsChanged() {
    TControl::BoundsChanged();
    ShowPicture();
}

void TImage::ShowPicture() {
    if (!FPicture) {
        FImagePeer->ShowPicture(nullptr, {});
        return;
    }
    TSize Size{FPicture->Width, FPicture->Height};
    if (FStretch && Width() > 0 && Height() > 0)
        Size = StretchedPicture(Size, {Width(), Height()}, FProportional);
    FImagePeer->ShowPicture(&*FPicture, Size);
}

void TImage::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Picture")
        SetPicture(AValue.AsString());
    else if (AName == "Stretch")
        SetStretch(AValue.AsBool());
    else if (AName == "Proportional")
        SetProportional(AValue.AsBool());
    else
        TControl::ReadProperty(AName, AValue);
}
