// The ownership tree: an owner destroys what it owns, newest first; a component
// destroyed before its owner leaves the owner's list; names find components.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Component.h"

namespace {

// Writes its name into a shared log when destroyed.
class TLoggedComponent : public TComponent {
public:
    TLoggedComponent(TComponent* AOwner, const std::string& AName, std::vector<std::string>& ALog)
        : TComponent(AOwner), FLog(ALog) {
        SetName(AName);
    }
    ~TLoggedComponent() override { FLog.push_back(Name()); }

private:
    std::vector<std::string>& FLog;
};

TEST(ComponentTree, OwnerDestroysOwnedComponentsNewestFirst) {
    std::vector<std::string> Log;
    {
        TLoggedComponent Owner(nullptr, "Owner", Log);
        auto* First = new TLoggedComponent(&Owner, "First", Log);
        new TLoggedComponent(First, "FirstChild", Log);
        new TLoggedComponent(&Owner, "Second", Log);
        new TLoggedComponent(&Owner, "Third", Log);
        ASSERT_EQ(Owner.ComponentCount(), 3);
        EXPECT_TRUE(Log.empty());
    }
    // A logging destructor body runs before the TComponent part that frees the
    // owned components, so each owner logs just before its own components.
    const std::vector<std::string> Expected{"Owner", "Third", "Second", "First", "FirstChild"};
    EXPECT_EQ(Log, Expected);
}

TEST(ComponentTree, ConstructionRegistersWithTheOwnerInOrder) {
    TComponent Owner(nullptr);
    // A new component has no name, tag 0 and owns nothing.
    EXPECT_EQ(Owner.Name(), "");
    EXPECT_EQ(Owner.Tag(), 0);
    EXPECT_EQ(Owner.ComponentCount(), 0);
    auto* A = new TComponent(&Owner);
    auto* B = new TComponent(&Owner);
    EXPECT_EQ(A->Owner(), &Owner);
    EXPECT_EQ(Owner.Owner(), nullptr);
    ASSERT_EQ(Owner.ComponentCount(), 2);
    EXPECT_EQ(Owner.Components(0), A);
    EXPECT_EQ(Owner.Components(1), B);
    EXPECT_THROW(Owner.Components(2), std::out_of_range);
}

TEST(ComponentTree, ComponentDestroyedFirstLeavesItsOwner) {
    std::vector<std::string> Log;
    {
        TComponent Owner(nullptr);
        new TLoggedComponent(&Owner, "A", Log);
        auto* B = new TLoggedComponent(&Owner, "B", Log);
        new TLoggedComponent(&Owner, "C", Log);
        delete B;
        ASSERT_EQ(Owner.ComponentCount(), 2);
        EXPECT_EQ(Owner.Components(0)->Name(), "A");
        EXPECT_EQ(Owner.Components(1)->Name(), "C");
        EXPECT_EQ(Owner.FindComponent("B"), nullptr);
    }
    // B is not destroyed a second time (AddressSanitizer would also object).
    const std::vector<std::string> Expected{"B", "C", "A"};
    EXPECT_EQ(Log, Expected);
}

TEST(ComponentTree, FindComponentLooksAtDirectlyOwnedNamesOnly) {
    std::vector<std::string> Log;
    TComponent Owner(nullptr);
    auto* LbMD51 = new TLoggedComponent(&Owner, "LbMD51", Log);
    auto* LbSHA11 = new TLoggedComponent(&Owner, "LbSHA11", Log);
    new TComponent(&Owner);  // unnamed
    new TLoggedComponent(LbMD51, "Inner", Log);

    struct Case {
        std::string Name;
        TComponent* Expected;
    };
    const Case Cases[] = {
        {"LbMD51", LbMD51},   {"LbSHA11", LbSHA11},
        {"Inner", nullptr},  // owned by LbMD51, not by Owner
        {"LbMD5", nullptr},  // a prefix is not the name
        {"", nullptr},       // must not match the unnamed component
        {"Missing", nullptr},
    };
    for (const Case& C : Cases) EXPECT_EQ(Owner.FindComponent(C.Name), C.Expected) << C.Name;
    EXPECT_EQ(LbMD51->FindComponent("Inner")->Name(), "Inner");

    // A component is found by the name it has now; a tag is kept as set.
    LbSHA11->SetName("btnHashFile");
    LbSHA11->SetTag(-7);
    EXPECT_EQ(Owner.FindComponent("LbSHA11"), nullptr);
    EXPECT_EQ(Owner.FindComponent("btnHashFile"), LbSHA11);
    EXPECT_EQ(LbSHA11->Tag(), -7);
}

}  // namespace
