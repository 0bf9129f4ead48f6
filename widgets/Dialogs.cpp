#include "widgets/Dialogs.h"

#include <optional>
#include <vector>

#include "widgets/Application.h"
#include "widgets/Errors.h"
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
    // The dialog's own lengths are the window library's, at the desktop's resolution.
    const TScale Scale{true, DefaultDesignTimePPI, ScreenPixelsPerInch()};
    const std::optional<WidgetSet::TInputQueryAnswer> Answer = WidgetSet::RunInputQuery(
        {ACaption, APrompt, AValue, InputQueryMaxBytes, Scale}, DialogParentPeer());
    if (!Answer) return false;
    if (Answer->Cut || Answer->Text.size() > InputQueryMaxBytes)
        throw EInvalidOperation(
            "The text is longer than the input field can hold; it was not taken");
    AValue = Answer->Text;
    return true;
}
