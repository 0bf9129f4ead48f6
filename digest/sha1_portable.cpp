// SHA-1 compression in plain C++, FIPS 180-1 section 7, fully unrolled.
//
// The steps are bound by how many operations they take, not by a chain, so
// the schedule is formed four words at a time in vectors (GNU vector
// extensions: SSE2 on x86-64, plain words elsewhere), with K already added,
// and the steps take W[t] + K from memory. From W[32] on it uses the
// recurrence applied twice, W[t] = rotl(W[t-6] ^ W[t-16] ^ W[t-28] ^ W[t-32],
// 2), whose words are all at least three back, so all four lanes are formed
// at once. The schedule of the next block is formed during this block's steps,
// off their path. The five working variables are renamed from step to step
// instead of being moved.

#include "digest/sha1_transform.h"

#include <bit>
#include <cstring>
#include <utility>

namespace {

using TWords = std::uint32_t __attribute__((vector_size(16)));

constexpr std::uint32_t SHA1_K1 = 0x5a827999;  // steps 0 to 19
constexpr std::uint32_t SHA1_K2 = 0x6ed9eba1;  // steps 20 to 39
constexpr std::uint32_t SHA1_K3 = 0x8f1bbcdc;  // steps 40 to 59
constexpr std::uint32_t SHA1_K4 = 0xca62c1d6;  // steps 60 to 79

constexpr std::uint32_t KOf(int T) {
    return T < 20 ? SHA1_K1 : T < 40 ? SHA1_K2 : T < 60 ? SHA1_K3 : SHA1_K4;
}

template <int N>
[[gnu::always_inline]] inline TWords RotateLeft(TWords X) noexcept {
    return (X << N) | (X >> (32 - N));
}

// Four message words, big-endian (FIPS 180-1 section 7).
[[gnu::always_inline]] inline TWords LoadBE(const std::uint8_t* P) noexcept {
    TWords W;
    std::memcpy(&W, P, sizeof W);
    if constexpr (std::endian::native == std::endian::little) {
        W = RotateLeft<16>(W);
        W = ((W << 8) & 0xff00ff00u) | ((W >> 8) & 0x00ff00ffu);
    }
    return W;
}

// Group G of the schedule, W[4G] to W[4G + 3] (W[4G] in lane 0), into
// W[G % 8], which keeps the last eight groups, and plus K into WK.
template <int G>
[[gnu::always_inline]] inline void Schedule(TWords (&W)[8], std::uint32_t* WK,
                                            const std::uint8_t* Block) noexcept {
    TWords X;
    if constexpr (G < 4) {
        X = LoadBE(Block + 16 * G);
    } else if constexpr (G < 8) {
        // W[t] = rotl(W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16], 1). The last lane
        // needs W[t] of the first: it is formed with zero there, then gets
        // rotl(W[t], 1) added in.
        const TWords Zero = {0, 0, 0, 0};
        const TWords Back3 = __builtin_shufflevector(W[G - 1], Zero, 1, 2, 3, 4);
        const TWords Back14 = __builtin_shufflevector(W[G - 4], W[G - 3], 2, 3, 4, 5);
        X = RotateLeft<1>(Back3 ^ W[G - 2] ^ Back14 ^ W[G - 4]);
        X ^= RotateLeft<1>(__builtin_shufflevector(Zero, X, 0, 1, 2, 4));
    } else {
        const TWords Back6 = __builtin_shufflevector(W[(G - 2) % 8], W[(G - 1) % 8], 2, 3, 4, 5);
        X = RotateLeft<2>(Back6 ^ W[(G - 4) % 8] ^ W[(G - 7) % 8] ^ W[(G - 8) % 8]);
    }
    W[G % 8] = X;
    const TWords Sum = X + KOf(4 * G);
    std::memcpy(WK + 4 * G, &Sum, sizeof Sum);
}

template <std::size_t... G>
[[gnu::always_inline]] inline void WholeSchedule(TWords (&W)[8], std::uint32_t* WK,
                                                 const std::uint8_t* Block,
                                                 std::index_sequence<G...>) noexcept {
    (Schedule<static_cast<int>(G)>(W, WK, Block), ...);
}

// Step T. E receives the new A; B is rotated to become the new C. The caller
// passes the variables in their roles for this step.
template <int T>
[[gnu::always_inline]] inline void Step(std::uint32_t A, std::uint32_t& B, std::uint32_t C,
                                        std::uint32_t D, std::uint32_t& E,
                                        const std::uint32_t* WK) noexcept {
    std::uint32_t F;
    if constexpr (T < 20)
        F = D ^ (B & (C ^ D));  // choose
    else if constexpr (T < 40)
        F = B ^ C ^ D;  // parity
    else if constexpr (T < 60)
        F = (B & C) + (D & (B ^ C));  // majority; the two terms share no bits
    else
        F = B ^ C ^ D;

    E += WK[T];
    E += F;
    E += std::rotl(A, 5);
    B = std::rotl(B, 30);
}

// Steps 5I to 5I + 4, which bring the variables back to their starting
// roles, and beside them a part of the next block's schedule: all of its
// first four groups with the first five steps, then one group each time.
template <int I>
[[gnu::always_inline]] inline void FiveSteps(std::uint32_t& A, std::uint32_t& B, std::uint32_t& C,
                                             std::uint32_t& D, std::uint32_t& E,
                                             const std::uint32_t* WK, TWords (&NextW)[8],
                                             std::uint32_t* NextWK,
                                             const std::uint8_t* NextBlock) noexcept {
    if constexpr (I == 0) WholeSchedule(NextW, NextWK, NextBlock, std::make_index_sequence<4>{});
    Schedule<I + 4>(NextW, NextWK, NextBlock);

    constexpr int T = 5 * I;
    Step<T + 0>(A, B, C, D, E, WK);
    Step<T + 1>(E, A, B, C, D, WK);
    Step<T + 2>(D, E, A, B, C, WK);
    Step<T + 3>(C, D, E, A, B, WK);
    Step<T + 4>(B, C, D, E, A, WK);
}

template <std::size_t... I>
[[gnu::always_inline]] inline void AllSteps(std::uint32_t& A, std::uint32_t& B, std::uint32_t& C,
                                            std::uint32_t& D, std::uint32_t& E,
                                            const std::uint32_t* WK, TWords (&NextW)[8],
                                            std::uint32_t* NextWK, const std::uint8_t* NextBlock,
                                            std::index_sequence<I...>) noexcept {
    (FiveSteps<static_cast<int>(I)>(A, B, C, D, E, WK, NextW, NextWK, NextBlock), ...);
}

}  // namespace

void SHA1CompressPortable(std::uint32_t Hash[5], const std::uint8_t* Blocks,
                          std::size_t Count) noexcept {
    if (Count == 0) return;
    // W[t] + K for this block and the next, in turn.
    alignas(16) std::uint32_t WK[2][80];
    TWords W[8];
    WholeSchedule(W, WK[0], Blocks, std::make_index_sequence<20>{});

    std::uint32_t A = Hash[0], B = Hash[1], C = Hash[2], D = Hash[3], E = Hash[4];
    for (std::size_t N = 0; N < Count; ++N, Blocks += 64) {
        // The last block forms its own schedule again, unused, so that
        // nothing past the end is read.
        const std::uint8_t* NextBlock = N + 1 < Count ? Blocks + 64 : Blocks;
        const std::uint32_t A0 = A, B0 = B, C0 = C, D0 = D, E0 = E;
        AllSteps(A, B, C, D, E, WK[N % 2], W, WK[(N + 1) % 2], NextBlock,
                 std::make_index_sequence<16>{});
        A += A0;
        B += B0;
        C += C0;
        D += D0;
        E += E0;
    }
    Hash[0] = A;
    Hash[1] = B;
    Hash[2] = C;
    Hash[3] = D;
    Hash[4] = E;
}
