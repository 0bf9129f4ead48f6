// SHA-1 context facts: Init clears the context, sdBuf stays zero past the
// waiting bytes, and Finalize wipes every byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "tests/digest/engine_traits.h"

namespace enginetest {
namespace {

bool AllZero(const void* P, std::size_t Size) {
    const auto* B = static_cast<const std::uint8_t*>(P);
    return std::all_of(B, B + Size, [](std::uint8_t X) { return X == 0; });
}

template <class Engine>
class SHA1ContextTest : public TEngineFixture<Engine> {};

using Paths = TEveryPath<TSHA1Vectors>;
TYPED_TEST_SUITE(SHA1ContextTest, Paths, TEngineNames);

TYPED_TEST(SHA1ContextTest, InitClearsAllButTheInitialHashWords) {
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
TYPED_TEST(SHA1ContextTest, BufIsZeroFromIndexOnAfterEveryUpdate) {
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

TYPED_TEST(SHA1ContextTest, FinalizeLeavesEveryByteZero) {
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

}  // namespace
}  // namespace enginetest
