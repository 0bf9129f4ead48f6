// SHA-1 context facts and the two compression paths against each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "tests/digest/engine_traits.h"

namespace enginetest {
namespace {

bool AllZero(const void* P, std::size_t Size)
{
    const auto* B = static_cast<const std::uint8_t*>(P);
    return std::all_of(B, B + Size, [](std::uint8_t X) { return X == 0; });
}

template <class Engine>
class SHA1ContextTest : public TEngineFixture<Engine> {};

struct TPathNames {
    template <class Engine>
    static std::string GetName(int) { return Engine::Name; }
};

using Paths = ::testing::Types<TSHA1PortableEngine, TSHA1ExtensionsEngine>;
TYPED_TEST_SUITE(SHA1ContextTest, Paths, TPathNames);

TYPED_TEST(SHA1ContextTest, InitClearsAllButTheInitialHashWords)
{
    TSHA1Context C;
    std::memset(&C, 0xa5, sizeof C);
    InitSHA1(C);
    EXPECT_EQ(C.sdHi, 0u);
    EXPECT_EQ(C.sdLo, 0u);
    EXPECT_EQ(C.sdIndex, 0u);
    const std::uint32_t Initial[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
    EXPECT_EQ(std::memcmp(C.sdHash, Initial, sizeof Initial), 0);
    EXPECT_TRUE(AllZero(C.sdBuf, sizeof C.sdBuf));
}

// Finalisation writes its padding over sdBuf without clearing it first, so
// every byte from sdIndex on must be zero after every call.
TYPED_TEST(SHA1ContextTest, BufIsZeroFromIndexOnAfterEveryUpdate)
{
    const auto Message = Pattern(2000);
    std::mt19937 Random(7);
    TSHA1Context C;
    InitSHA1(C);
    std::size_t Offset = 0;
    while (Offset < Message.size()) {
        const auto Size = std::min<std::size_t>(Random() % 150, Message.size() - Offset);
        UpdateSHA1(C, Message.data() + Offset, static_cast<std::int32_t>(Size));
        Offset += Size;
        ASSERT_LT(C.sdIndex, 64u);
        ASSERT_EQ(C.sdIndex, Offset % 64);
        ASSERT_TRUE(AllZero(C.sdBuf + C.sdIndex, 64 - C.sdIndex)) << "after " << Offset << " bytes";
    }
}

TYPED_TEST(SHA1ContextTest, FinalizeLeavesEveryByteZero)
{
    for (const auto& V : TypeParam::Lengths) {
        SCOPED_TRACE("length " + std::to_string(V.Length));
        const auto Message = Pattern(V.Length);
        TSHA1Context C;
        InitSHA1(C);
        UpdateSHA1(C, Message.data(), static_cast<std::int32_t>(V.Length));
        TSHA1Digest D;
        FinalizeSHA1(C, D);
        EXPECT_EQ(Hex(D), V.Digest);
        EXPECT_TRUE(AllZero(&C, sizeof C));
    }
}

TEST(SHA1Dispatch, SelectsOnlyWhatTheCpuRuns)
{
    const TPathGuard Guard;
    EXPECT_TRUE(SHA1SelectPath(TSHA1Path::Portable));
    EXPECT_EQ(SHA1ActivePath(), TSHA1Path::Portable);
    EXPECT_EQ(SHA1SelectPath(TSHA1Path::Extensions), SHA1HasExtensions());
    EXPECT_EQ(SHA1ActivePath(), SHA1HasExtensions() ? TSHA1Path::Extensions : TSHA1Path::Portable);
}

// Random bytes, random lengths, random block counts per call: the state the
// extensions leave must be the portable transform's, context for context.
TEST(SHA1Dispatch, ExtensionsMatchPortableOnRandomData)
{
    if (!SHA1HasExtensions())
        GTEST_SKIP() << "this CPU has no SHA extensions";
    const TPathGuard Guard;
    std::mt19937 Random(12345);
    std::vector<std::uint8_t> Message(5000);
    for (int Round = 0; Round < 200; ++Round) {
        for (auto& B : Message)
            B = static_cast<std::uint8_t>(Random());
        const auto Length = Random() % Message.size();
        const auto Split = Random() % (Length + 1);
        TSHA1Context Contexts[2];
        TSHA1Digest Digests[2];
        for (int I = 0; I < 2; ++I) {
            SHA1SelectPath(I == 0 ? TSHA1Path::Portable : TSHA1Path::Extensions);
            InitSHA1(Contexts[I]);
            UpdateSHA1(Contexts[I], Message.data(), static_cast<std::int32_t>(Split));
            UpdateSHA1(Contexts[I], Message.data() + Split, static_cast<std::int32_t>(Length - Split));
        }
        ASSERT_EQ(std::memcmp(&Contexts[0], &Contexts[1], sizeof(TSHA1Context)), 0)
            << "length " << Length << " split at " << Split;
        for (int I = 0; I < 2; ++I) {
            SHA1SelectPath(I == 0 ? TSHA1Path::Portable : TSHA1Path::Extensions);
            FinalizeSHA1(Contexts[I], Digests[I]);
        }
        ASSERT_EQ(Hex(Digests[0]), Hex(Digests[1])) << "length " << Length;
    }
}

} // namespace
} // namespace enginetest
