// The resource table: what the program carries is found by its name, byte
// for byte, and a folder lists only what stands in it.

#include "widgets/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::ElementsAre;
using namespace std::string_view_literals;

// Registered once for the whole program, as a program's own table is.
constexpr TResource TestTable[] = {
    {"tests/b.png", "\x89PNG\0\x01"sv},
    {"tests/a.txt", "first"sv},
    {"tests/deeper/c.txt", "inside"sv},
    {"tests-not/d.txt", "beside"sv},
    {"tests/empty", ""sv},
};
const bool Registered = RegisterResources(TestTable);

TEST(ResourceTable, FindsEachResourceWithEveryByte) {
    ASSERT_TRUE(Registered);
    EXPECT_EQ(FindResource("tests/a.txt"), "first");
    // A zero byte is one of the resource's bytes, not its end.
    EXPECT_EQ(FindResource("tests/b.png"), std::string("\x89PNG\0\x01", 6));
    EXPECT_EQ(FindResource("tests/empty"), "");
}

TEST(ResourceTable, ANameItDoesNotCarryIsNotFound) {
    for (const char* Name :
         {"tests/missing.txt", "tests/a.tx", "tests/a.txt/", "tests/", "", "a.txt"}) {
        SCOPED_TRACE(Name);
        EXPECT_EQ(FindResource(Name), std::nullopt);
    }
}

TEST(ResourceTable, AFolderListsTheFilesInItSorted) {
    EXPECT_THAT(ListResources("tests/"), ElementsAre("a.txt", "b.png", "empty"));
    EXPECT_THAT(ListResources("tests/deeper/"), ElementsAre("c.txt"));
    EXPECT_THAT(ListResources("nothing/"), ElementsAre());
}

}  // namespace
