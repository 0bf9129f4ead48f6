#include "widgets/Dialogs.h"

#include <vector>

#include "widgets/Application.h"
#include "widgets/Forms.h"
#include "widgets/WidgetSet.h"

namespace {

std::vector<std::string> Split(const std::string& AText, char ASeparator) {
    std::vector<std::string> Parts;
    std::string::size_type Start = 0;
    while (true) {
        const std::string::size_type End = AText.find(ASeparator, Start);
        Parts.push_back(AText.substr(Start, End - Start));
        if (End == std::string::npos) return Parts;
        Start = End + 1;
    }
}

// "Label|mask;mask|Label|mask": one entry per pair; a label without masks
// at the end is no entry.
std::vector<std::pair<std::string, std::vector<std::string>>> Filters(const std::string& AFilter) {
    std::vector<std::pair<std::string, std::vector<std::string>>> Entries;
    if (AFilter.empty()) return Entries;
    const std::vector<std::string> Parts = Split(AFilter, '|');
    for (std::size_t I = 0; I + 1 < Parts.size(); I += 2)
        Entries.emplace_back(Parts[I], Split(Parts[I + 1], ';'));
    return Entries;
}

TFormPeer* DialogParentPeer() {
    TForm* Parent = Application->DialogParent();
    return Parent ? &Parent->FormPeer() : nullptr;
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TOpenDialog::Execute() {
    std::string Chosen = FFileName;
    if (!WidgetSet::RunOpenDialog({FTitle, Filters(FFilter)}, Chosen, DialogParentPeer()))
        return false;
    FFileName = std::move(Chosen);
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
