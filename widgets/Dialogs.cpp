#include "widgets/Dialogs.h"

#include <optional>
#include <vector>

#include "widgets/Application.h"
#include "widgets/Forms.h"
#include "widgets/WidgetSet.h"

namespace {

TFormPeer* DialogParentPeer() {
    TForm* Parent = Application->DialogParent();
    return Parent ? &Parent->FormPeer() : nullptr;
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TOpenDialog::Execute() {
    std::optional<std::string> Chosen = WidgetSet::RunOpenDialog(
        {FTitle, FileFilters(FFilter), OpenDialogStart(FFileName)}, DialogParentPeer());
    if (!Chosen) return false;
    FFileName = std::move(*Chosen);
    return true;
}

void TOpenDialog::ReadProperty(const std::string& AName, const TPropertyValue& AValue) {
    if (AName == "Title")
        SetTitle(AValue.AsString());
    else if (AName == "Filter")
        SetFilter(AValue.AsString());
    else if (AName == "FileName")
        SetFileName(AValue.AsString());
    else
        TLoadable::ReadProperty(AName, AValue);
}

bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& AValue) {
    return WidgetSet::RunInputQuery(ACaption, APrompt, AValue, DialogParentPeer());
}
