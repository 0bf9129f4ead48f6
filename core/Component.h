#pragma once
// TComponent: the root of the ownership tree. A component registers with its
// owner when constructed; an owner destroys the components it owns, newest
// first, when it is destroyed itself. A component without an owner belongs to
// whoever created it (a local variable or a std::unique_ptr).

#include <string>
#include <vector>

class TComponent {
public:
    explicit TComponent(TComponent* AOwner);
    virtual ~TComponent();

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const noexcept { return FOwner; }
    const std::string& Name() const noexcept { return FName; }
    void SetName(std::string AName) { FName = std::move(AName); }
    long Tag() const noexcept { return FTag; }
    void SetTag(long ATag) noexcept { FTag = ATag; }

    int ComponentCount() const noexcept { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const {
        return FComponents.at(static_cast<std::size_t>(Index));
    }
    // The directly owned component with this name, or nullptr (always for "").
    TComponent* FindComponent(const std::string& AName) const;

private:
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent) noexcept;

    TComponent* FOwner;
    std::string FName;
    long FTag = 0;
    std::vector<TComponent*> FComponents;
};
