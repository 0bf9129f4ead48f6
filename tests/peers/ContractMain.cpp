// The entry of the peer contract's tests: the widget set's toolkit and the
// application object start once per process; CTest runs each case in a
// process of its own, on an X server of its own (scripts/with-x). Every
// case leaves no window of the application behind.

#include <gtest/gtest.h>

#include "tests/peers/PeerProbe.h"
#include "widgets/Application.h"

namespace {

class TNothingLeftBehind : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        probe::Settle();
        EXPECT_EQ(Application->ComponentCount(), 0) << "windows of the application left behind";
        Application->DestroyForms();
        probe::Settle();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the cases (CTest's discovery) needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    probe::StartToolkit(argc, argv);
    Application->Initialize();
    testing::UnitTest::GetInstance()->listeners().Append(new TNothingLeftBehind);
    return RUN_ALL_TESTS();
}
