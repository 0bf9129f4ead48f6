// SHA-1 message digest, FIPS 180-1: Init, Update, Finalize and the one-shot
// routines over the caller's TSHA1Context.

#include <cstring>

#include "digest/lbcipher.h"
#include "digest/paths.h"

namespace {

constexpr std::uint32_t SHA1_A = 0x67452301;
constexpr std::uint32_t SHA1_B = 0xefcdab89;
constexpr std::uint32_t SHA1_C = 0x98badcfe;
constexpr std::uint32_t SHA1_D = 0x10325476;
constexpr std::uint32_t SHA1_E = 0xc3d2e1f0;

void SHA1Clear(TSHA1Context& Context) noexcept {
    std::memset(&Context, 0, sizeof Context);
}

// 64-bit bit count over two words, high word first: the low word, its carry,
// and the bits of 8 * Len above bit 31.
void SHA1UpdateLen(TSHA1Context& Context, std::uint32_t Len) noexcept {
    const std::uint32_t Bits = Len << 3;
    Context.sdLo += Bits;
    if (Context.sdLo < Bits) ++Context.sdHi;
    Context.sdHi += Len >> 29;
}

// Compresses the full block in sdBuf and empties it; sdBuf is zero again
// afterwards, which finalisation relies on for the padding.
void SHA1Hash(TSHA1Context& Context) noexcept {
    Context.sdIndex = 0;
    TSHA1Dispatch::Transform(Context.sdHash, Context.sdBuf, 1);
    std::memset(Context.sdBuf, 0, sizeof Context.sdBuf);
}

void StoreBE32(std::uint8_t* P, std::uint32_t W) noexcept {
    P[0] = static_cast<std::uint8_t>(W >> 24);
    P[1] = static_cast<std::uint8_t>(W >> 16);
    P[2] = static_cast<std::uint8_t>(W >> 8);
    P[3] = static_cast<std::uint8_t>(W);
}

}  // namespace

void InitSHA1(TSHA1Context& Context) {
    SHA1Clear(Context);
    Context.sdHash[0] = SHA1_A;
    Context.sdHash[1] = SHA1_B;
    Context.sdHash[2] = SHA1_C;
    Context.sdHash[3] = SHA1_D;
    Context.sdHash[4] = SHA1_E;
}

void UpdateSHA1(TSHA1Context& Context, const void* Buf, std::int32_t BufSize) {
    // A count of zero or less absorbs nothing and leaves the bit count alone.
    if (BufSize <= 0) return;
    const auto* P = static_cast<const std::uint8_t*>(Buf);
    auto Size = static_cast<std::uint32_t>(BufSize);
    SHA1UpdateLen(Context, Size);

    if (Context.sdIndex != 0) {
        const std::uint32_t Room = 64 - Context.sdIndex;
        if (Size < Room) {
            std::memcpy(Context.sdBuf + Context.sdIndex, P, Size);
            Context.sdIndex += Size;
            return;
        }
        std::memcpy(Context.sdBuf + Context.sdIndex, P, Room);
        SHA1Hash(Context);
        P += Room;
        Size -= Room;
    }

    // Whole blocks go straight from the caller's buffer; sdBuf stays empty
    // and zero meanwhile.
    const std::uint32_t Blocks = Size / 64;
    if (Blocks != 0) {
        TSHA1Dispatch::Transform(Context.sdHash, P, Blocks);
        P += std::size_t{Blocks} * 64;
        Size %= 64;
    }
    std::memcpy(Context.sdBuf, P, Size);
    Context.sdIndex = Size;
}

void FinalizeSHA1(TSHA1Context& Context, TSHA1Digest& Digest) {
    // FIPS 180-1 section 4: the bit 1, zeros, and the 64-bit length in the
    // last 8 bytes. The zeros are already there, sdBuf being zero from sdIndex.
    Context.sdBuf[Context.sdIndex] = 0x80;
    if (Context.sdIndex >= 56) SHA1Hash(Context);
    StoreBE32(Context.sdBuf + 56, Context.sdHi);
    StoreBE32(Context.sdBuf + 60, Context.sdLo);
    SHA1Hash(Context);

    for (int I = 0; I < 5; ++I) StoreBE32(Digest.data() + 4 * I, Context.sdHash[I]);
    SHA1Clear(Context);
}

void HashSHA1(TSHA1Digest& Digest, const void* Buf, std::int32_t BufSize) {
    TSHA1Context Context;
    InitSHA1(Context);
    UpdateSHA1(Context, Buf, BufSize);
    FinalizeSHA1(Context, Digest);
}

void StringHashSHA1A(TSHA1Digest& Digest, const std::string& Str) {
    HashSHA1(Digest, Str.data(), static_cast<std::int32_t>(Str.size()));
}
