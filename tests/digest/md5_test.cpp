// MD5 context facts: the layout of the 88 opaque bytes, the pad length that
// finalisation adds to the count, and the chaining values left behind.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/digest/engine_traits.h"

namespace enginetest {
namespace {

// The layout is the same on every path.
using TView = TMD5Vectors;

// Count[0] at byte 0, Count[1] at 4, State A to D at 8 to 23, Buf at 24.
std::uint32_t StateWord(const TMD5Context& C, int I) {
    return TView::Word(C, 8 + 4 * static_cast<std::size_t>(I));
}

std::uint32_t DigestWord(const TMD5Digest& D, int I) {
    // Least significant byte first.
    const auto* P = D.data() + 4 * I;
    return std::uint32_t{P[0]} | std::uint32_t{P[1]} << 8 | std::uint32_t{P[2]} << 16 |
           std::uint32_t{P[3]} << 24;
}

template <class Engine>
class MD5Context : public TEngineFixture<Engine> {};

using Paths = TEveryPath<TMD5Vectors>;
TYPED_TEST_SUITE(MD5Context, Paths, TEngineNames);

TYPED_TEST(MD5Context, InitSetsCountAndChainingValuesOfRfc1321) {
    TMD5Context C;
    std::memset(&C, 0xa5, sizeof C);
    InitMD5(C);
    EXPECT_EQ(TView::CountLow(C), 0u);
    EXPECT_EQ(TView::CountHigh(C), 0u);
    EXPECT_EQ(StateWord(C, 0), 0x67452301u);
    EXPECT_EQ(StateWord(C, 1), 0xefcdab89u);
    EXPECT_EQ(StateWord(C, 2), 0x98badcfeu);
    EXPECT_EQ(StateWord(C, 3), 0x10325476u);
}

TYPED_TEST(MD5Context, TenBytesWaitInBufWithoutTouchingState) {
    const auto Message = Pattern(10);
    TMD5Context C;
    InitMD5(C);
    const std::uint32_t A = StateWord(C, 0);
    UpdateMD5(C, Message.data(), 10);
    EXPECT_EQ(TView::CountLow(C), 80u);
    EXPECT_EQ(TView::CountHigh(C), 0u);
    EXPECT_EQ(StateWord(C, 0), A) << "no block is complete yet";
    EXPECT_EQ(std::memcmp(C.Bytes + 24, Message.data(), 10), 0);
}

// Finalisation pads to 56 bytes mod 64 (1 to 64 bytes) and counts the pad
// too, so the count afterwards shows the pad length; the context is not
// cleared and its State is the digest.
TYPED_TEST(MD5Context, FinalizeCountsThePadAndKeepsTheDigestInState) {
    struct TCase {
        std::size_t Length;
        std::size_t Pad;
    };
    const TCase Cases[] = {{0, 56},  {1, 55},  {55, 1},   {56, 64},  {63, 57},  {64, 56},
                           {65, 55}, {119, 1}, {120, 64}, {127, 57}, {128, 56}, {1025, 55}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE("length " + std::to_string(Case.Length));
        const auto Message = Pattern(Case.Length);
        TMD5Context C;
        InitMD5(C);
        UpdateMD5(C, Message.data(), static_cast<std::int32_t>(Case.Length));
        TMD5Digest D;
        FinalizeMD5(C, D);

        EXPECT_EQ(TView::CountLow(C), 8 * (Case.Length + Case.Pad));
        EXPECT_EQ(TView::CountHigh(C), 0u);
        for (int I = 0; I < 4; ++I)
            EXPECT_EQ(StateWord(C, I), DigestWord(D, I)) << "state word " << I;
    }
}

}  // namespace
}  // namespace enginetest
