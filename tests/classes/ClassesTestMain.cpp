// The entry of the classes' tests: the application starts once on the
// recording widget set; after each case every window is gone, with every
// peer the classes made, and nothing the case gave the widget set is left
// unused, so that the cases pass alone, together and in any order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/classes/RecordingWidgetSet.h"
#include "widgets/Application.h"

namespace {

class TNothingLeftBehind : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        Application->DestroyForms();
        EXPECT_THAT(recording::LeftBehind(), testing::IsEmpty());
        recording::StartOver();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Application->Initialize();
    testing::UnitTest::GetInstance()->listeners().Append(new TNothingLeftBehind);
    return RUN_ALL_TESTS();
}
