#include "core/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
    if (FOwner) FOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Owned components go first, newest first; each one unregisters itself.
    while (!FComponents.empty()) delete FComponents.back();
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
    // An empty name is no name: it must not find the first unnamed component.
    if (AName.empty()) return nullptr;
    auto It = std::find_if(FComponents.begin(), FComponents.end(),
                           [&](const TComponent* C) { return C->Name() == AName; });
    return It == FComponents.end() ? nullptr : *It;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    FComponents.push_back(AComponent);
}

void TComponent::RemoveComponent(TComponent* AComponent) noexcept {
    auto It = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (It != FComponents.end()) FComponents.erase(It);
}
