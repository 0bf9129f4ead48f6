// BufferToHex: two upper-case digits per byte, high four bits first, nothing else.

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "digest/lbutils.h"

namespace {

// Pins down the hex text by fixed examples first, then by decoding the output back to numbers.
// Between the two come counts of zero, a count shorter than the array and digest-sized input. Each
// test builds its own bytes, so they share no state and need no order.
TEST(BufferToHex, KnownBytes) {
    struct Case {
        std::vector<std::uint8_t> Bytes;
        std::string Text;
    };
    const Case Cases[] = {
        {{}, ""},
        {{0x00}, "00"},
        {{0x0A}, "0A"},
        {{0xA0}, "A0"},
        {{0xFF}, "FF"},
        {{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}, "0123456789ABCDEF"},
        {{0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}, "FEDCBA9876543210"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(BufferToHex(C.Bytes.data(), static_cast<std::uint32_t>(C.Bytes.size())), C.Text);
}

TEST(BufferToHex, ZeroBytesReadNothing) {
    EXPECT_EQ(BufferToHex(nullptr, 0), "");
    // A readable byte behind a zero count shows that the count alone decides: "5A" must not
    // appear.
    const std::uint8_t One = 0x5A;
    EXPECT_EQ(BufferToHex(&One, 0), "");
}

TEST(BufferToHex, OnlyTheCountedBytes) {
    const std::uint8_t Bytes[] = {0x12, 0x34, 0x56};
    EXPECT_EQ(BufferToHex(Bytes, 2), "1234");
}

TEST(BufferToHex, DigestSizesGiveTextOfTwiceTheLength) {
    for (std::uint32_t Size : {16u, 20u}) {
        const std::vector<std::uint8_t> Zeros(Size, 0);
        EXPECT_EQ(BufferToHex(Zeros.data(), Size), std::string(2 * Size, '0'));
    }
}

// Every byte value, decoded back from its two digits: upper case, high first.
TEST(BufferToHex, EveryByteValueRoundTrips) {
    std::vector<std::uint8_t> All(256);
    for (int V = 0; V < 256; ++V) All[static_cast<std::size_t>(V)] = static_cast<std::uint8_t>(V);
    const std::string Text = BufferToHex(All.data(), 256);
    // Stops here on a wrong length, since substr below throws once its start lies past the end.
    ASSERT_EQ(Text.size(), 512u);
    for (int V = 0; V < 256; ++V) {
        const std::string Pair = Text.substr(2 * static_cast<std::size_t>(V), 2);
        // stoi also accepts lower case, so the case needs its own check.
        for (char Digit : Pair) {
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(Digit)) ||
                        (Digit >= 'A' && Digit <= 'F'))
                << "byte " << V << " gave " << Pair;
        }
        // Swapped digits would fail here: 0x12 written as "21" decodes to 33, not 18.
        EXPECT_EQ(std::stoi(Pair, nullptr, 16), V) << Pair;
    }
}

}  // namespace
