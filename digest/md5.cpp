// MD5 message digest, RFC 1321: Init, Update, Finalize and the one-shot
// routines over the caller's opaque 88-byte context.

#include <cstring>

#include "digest/lbcipher.h"
#include "digest/paths.h"

namespace {

// The layout the routines give the caller's 88 bytes. MDI, the number of
// bytes waiting in Buf, is not stored: it is (Count[0] / 8) mod 64.
struct TMD5ContextEx {
    std::uint32_t Count[2];  // message length in bits: low word, high word
    std::uint32_t State[4];  // chaining values A, B, C, D
    std::uint8_t Buf[64];    // the block being filled
};
static_assert(sizeof(TMD5ContextEx) == sizeof(TMD5Context));

// The routines work on a copy of the opaque context and store it back whole,
// which keeps the typed access well defined.
TMD5ContextEx Load(const TMD5Context& Context) noexcept {
    TMD5ContextEx Ex;
    std::memcpy(&Ex, &Context, sizeof Ex);
    return Ex;
}

void Store(TMD5Context& Context, const TMD5ContextEx& Ex) noexcept {
    std::memcpy(&Context, &Ex, sizeof Ex);
}

void StoreLE32(std::uint8_t* P, std::uint32_t W) noexcept {
    P[0] = static_cast<std::uint8_t>(W);
    P[1] = static_cast<std::uint8_t>(W >> 8);
    P[2] = static_cast<std::uint8_t>(W >> 16);
    P[3] = static_cast<std::uint8_t>(W >> 24);
}

constexpr std::uint8_t Padding[64] = {0x80};

// Absorbs Size > 0 bytes. Whole blocks are transformed straight from the
// input; the context still ends up exactly as if every byte had passed
// through Buf, because the bytes of Buf past the new tail are the ones the
// last whole block would have left there.
void Absorb(TMD5ContextEx& Ex, const std::uint8_t* P, std::uint32_t Size) noexcept {
    const std::uint32_t MDI = (Ex.Count[0] >> 3) & 63;

    // 64-bit bit count over two words: the low word, its carry, and the bits
    // of 8 * Size above bit 31.
    const std::uint32_t Bits = Size << 3;
    Ex.Count[0] += Bits;
    if (Ex.Count[0] < Bits) ++Ex.Count[1];
    Ex.Count[1] += Size >> 29;

    if (MDI != 0) {
        const std::uint32_t Room = 64 - MDI;
        if (Size < Room) {
            std::memcpy(Ex.Buf + MDI, P, Size);
            return;
        }
        std::memcpy(Ex.Buf + MDI, P, Room);
        TMD5Dispatch::Transform(Ex.State, Ex.Buf, 1);
        P += Room;
        Size -= Room;
    }

    const std::uint32_t Blocks = Size / 64;
    const std::uint32_t Tail = Size % 64;
    if (Blocks != 0) {
        TMD5Dispatch::Transform(Ex.State, P, Blocks);
        P += std::size_t{Blocks} * 64;
        // The whole last block, a fixed size that needs no call; the tail
        // then overwrites its front.
        std::memcpy(Ex.Buf, P - 64, 64);
    }
    if (Tail != 0) std::memcpy(Ex.Buf, P, Tail);
}

}  // namespace

void InitMD5(TMD5Context& Context) {
    // RFC 1321 section 3.3. Buf is left as it is: every byte of it is
    // written before it is read.
    TMD5ContextEx Ex = Load(Context);
    Ex.Count[0] = 0;
    Ex.Count[1] = 0;
    Ex.State[0] = 0x67452301;
    Ex.State[1] = 0xefcdab89;
    Ex.State[2] = 0x98badcfe;
    Ex.State[3] = 0x10325476;
    Store(Context, Ex);
}

void UpdateMD5(TMD5Context& Context, const void* Buf, std::int32_t BufSize) {
    // A count of zero or less absorbs nothing and leaves the bit count alone.
    if (BufSize <= 0) return;
    TMD5ContextEx Ex = Load(Context);
    Absorb(Ex, static_cast<const std::uint8_t*>(Buf), static_cast<std::uint32_t>(BufSize));
    Store(Context, Ex);
}

void FinalizeMD5(TMD5Context& Context, TMD5Digest& Digest) {
    // RFC 1321 sections 3.1, 3.2 and 3.5.
    TMD5ContextEx Ex = Load(Context);
    const std::uint32_t Bits[2] = {Ex.Count[0], Ex.Count[1]};

    // Pad to 56 bytes mod 64: between 1 and 64 bytes, 0x80 then zeros.
    const std::uint32_t MDI = (Ex.Count[0] >> 3) & 63;
    Absorb(Ex, Padding, MDI < 56 ? 56 - MDI : 120 - MDI);

    // The last block is the 56 waiting bytes and the saved bit count; Buf
    // itself keeps its last 8 bytes.
    std::uint8_t Last[64];
    std::memcpy(Last, Ex.Buf, 56);
    StoreLE32(Last + 56, Bits[0]);
    StoreLE32(Last + 60, Bits[1]);
    TMD5Dispatch::Transform(Ex.State, Last, 1);

    for (int I = 0; I < 4; ++I) StoreLE32(Digest.data() + 4 * I, Ex.State[I]);
    // The context keeps the finished chaining values; nothing is cleared.
    Store(Context, Ex);
}

void HashMD5(TMD5Digest& Digest, const void* Buf, std::int32_t BufSize) {
    TMD5Context Context{};
    InitMD5(Context);
    UpdateMD5(Context, Buf, BufSize);
    FinalizeMD5(Context, Digest);
}

void StringHashMD5A(TMD5Digest& Digest, const std::string& Str) {
    HashMD5(Digest, Str.data(), static_cast<std::int32_t>(Str.size()));
}
