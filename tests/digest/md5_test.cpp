// MD5 context facts: the layout of the 88 opaque bytes, the pad length that
// finalisation adds to the count, and the chaining values left behind; and the
// two transform paths against each other.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "tests/digest/engine_traits.h"

namespace enginetest {
namespace {

// The layout is the same on every path.
using TView = TMD5PortableEngine;

// Count[0] at byte 0, Count[1] at 4, State A to D at 8 to 23, Buf at 24.
std::uint32_t StateWord(const TMD5Context& C, int I)
{
    return TView::Word(C, 8 + 4 * static_cast<std::size_t>(I));
}

std::uint32_t DigestWord(const TMD5Digest& D, int I)
{
    // Least significant byte first.
    const auto* P = D.data() + 4 * I;
    return std::uint32_t{P[0]} | std::uint32_t{P[1]} << 8 | std::uint32_t{P[2]} << 16 | std::uint32_t{P[3]} << 24;
}

template <class Engine>
class MD5Context : public TEngineFixture<Engine> {};

struct TPathNames {
    template <class Engine>
    static std::string GetName(int) { return Engine::Name; }
};

using Paths = ::testing::Types<TMD5PortableEngine, TMD5AVX512Engine>;
TYPED_TEST_SUITE(MD5Context, Paths, TPathNames);

TYPED_TEST(MD5Context, InitSetsCountAndChainingValuesOfRfc1321)
{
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

TYPED_TEST(MD5Context, TenBytesWaitInBufWithoutTouchingState)
{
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
TYPED_TEST(MD5Context, FinalizeCountsThePadAndKeepsTheDigestInState)
{
    struct TCase {
        std::size_t Length;
        std::size_t Pad;
    };
    const TCase Cases[] = {{0, 56},  {1, 55},   {55, 1},   {56, 64},  {63, 57},  {64, 56},
                           {65, 55}, {119, 1},  {120, 64}, {127, 57}, {128, 56}, {1025, 55}};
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

TEST(MD5Dispatch, SelectsOnlyWhatTheCpuRuns)
{
    const TPathGuard Guard;
    EXPECT_TRUE(MD5SelectPath(TMD5Path::Portable));
    EXPECT_EQ(MD5ActivePath(), TMD5Path::Portable);
    EXPECT_EQ(MD5SelectPath(TMD5Path::AVX512), MD5HasAVX512());
    EXPECT_EQ(MD5ActivePath(), MD5HasAVX512() ? TMD5Path::AVX512 : TMD5Path::Portable);
}

// Random bytes, random lengths, random splits: the context AVX-512 leaves must
// be the portable transform's, byte for byte, and so must the digest.
TEST(MD5Dispatch, AVX512MatchesPortableOnRandomData)
{
    if (!MD5HasAVX512())
        GTEST_SKIP() << "this CPU has no AVX-512";
    const TPathGuard Guard;
    std::mt19937 Random(54321);
    std::vector<std::uint8_t> Message(5000);
    for (int Round = 0; Round < 200; ++Round) {
        for (auto& B : Message)
            B = static_cast<std::uint8_t>(Random());
        const auto Length = Random() % Message.size();
        const auto Split = Random() % (Length + 1);
        TMD5Context Contexts[2];
        TMD5Digest Digests[2];
        for (int I = 0; I < 2; ++I) {
            MD5SelectPath(I == 0 ? TMD5Path::Portable : TMD5Path::AVX512);
            std::memset(&Contexts[I], 0, sizeof Contexts[I]);
            InitMD5(Contexts[I]);
            UpdateMD5(Contexts[I], Message.data(), static_cast<std::int32_t>(Split));
            UpdateMD5(Contexts[I], Message.data() + Split, static_cast<std::int32_t>(Length - Split));
        }
        ASSERT_EQ(std::memcmp(&Contexts[0], &Contexts[1], sizeof(TMD5Context)), 0)
            << "length " << Length << " split at " << Split;
        for (int I = 0; I < 2; ++I) {
            MD5SelectPath(I == 0 ? TMD5Path::Portable : TMD5Path::AVX512);
            FinalizeMD5(Contexts[I], Digests[I]);
        }
        ASSERT_EQ(Hex(Digests[0]), Hex(Digests[1])) << "length " << Length;
    }
}

} // namespace
} // namespace enginetest
