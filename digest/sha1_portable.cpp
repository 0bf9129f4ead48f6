// SHA-1 compression in plain C++, FIPS 180-1 section 7, fully unrolled.
//
// The schedule is kept as a rolling window of 16 words (section 8's
// alternate method): W[t] replaces W[t - 16] in slot t mod 16. The five
// working variables are renamed from step to step instead of being moved.

#include "digest/sha1_transform.h"

#include <bit>
#include <cstring>
#include <utility>

namespace {

// Message words are big-endian (FIPS 180-1 section 7).
[[gnu::always_inline]] inline std::uint32_t LoadBE32(const std::uint8_t* P) noexcept
{
    std::uint32_t W;
    std::memcpy(&W, P, sizeof W);
    if constexpr (std::endian::native == std::endian::little)
        W = __builtin_bswap32(W);
    return W;
}

constexpr std::uint32_t SHA1_K1 = 0x5a827999; // steps 0 to 19
constexpr std::uint32_t SHA1_K2 = 0x6ed9eba1; // steps 20 to 39
constexpr std::uint32_t SHA1_K3 = 0x8f1bbcdc; // steps 40 to 59
constexpr std::uint32_t SHA1_K4 = 0xca62c1d6; // steps 60 to 79

// Step T. E receives the new A; B is rotated to become the new C. The caller
// passes the variables in their roles for this step.
template <int T>
[[gnu::always_inline]] inline void Step(std::uint32_t A, std::uint32_t& B, std::uint32_t C, std::uint32_t D,
                                        std::uint32_t& E, std::uint32_t* W) noexcept
{
    std::uint32_t Wt;
    if constexpr (T < 16) {
        Wt = W[T];
    } else {
        Wt = std::rotl(W[(T - 3) & 15] ^ W[(T - 8) & 15] ^ W[(T - 14) & 15] ^ W[T & 15], 1);
        W[T & 15] = Wt;
    }

    std::uint32_t F, K;
    if constexpr (T < 20) {
        F = D ^ (B & (C ^ D)); // choose
        K = SHA1_K1;
    } else if constexpr (T < 40) {
        F = B ^ C ^ D; // parity
        K = SHA1_K2;
    } else if constexpr (T < 60) {
        F = (B & C) + (D & (B ^ C)); // majority; the two terms share no bits
        K = SHA1_K3;
    } else {
        F = B ^ C ^ D;
        K = SHA1_K4;
    }

    E += Wt + K;
    E += F;
    E += std::rotl(A, 5);
    B = std::rotl(B, 30);
}

// Five steps bring the variables back to their starting roles.
template <int T>
[[gnu::always_inline]] inline void FiveSteps(std::uint32_t& A, std::uint32_t& B, std::uint32_t& C, std::uint32_t& D,
                                             std::uint32_t& E, std::uint32_t* W) noexcept
{
    Step<T + 0>(A, B, C, D, E, W);
    Step<T + 1>(E, A, B, C, D, W);
    Step<T + 2>(D, E, A, B, C, W);
    Step<T + 3>(C, D, E, A, B, W);
    Step<T + 4>(B, C, D, E, A, W);
}

template <std::size_t... G>
[[gnu::always_inline]] inline void AllSteps(std::uint32_t& A, std::uint32_t& B, std::uint32_t& C, std::uint32_t& D,
                                            std::uint32_t& E, std::uint32_t* W, std::index_sequence<G...>) noexcept
{
    (FiveSteps<static_cast<int>(G) * 5>(A, B, C, D, E, W), ...);
}

} // namespace

void SHA1CompressPortable(std::uint32_t Hash[5], const std::uint8_t* Blocks, std::size_t Count) noexcept
{
    for (; Count != 0; --Count, Blocks += 64) {
        std::uint32_t W[16];
        for (int I = 0; I < 16; ++I)
            W[I] = LoadBE32(Blocks + 4 * I);

        std::uint32_t A = Hash[0], B = Hash[1], C = Hash[2], D = Hash[3], E = Hash[4];
        AllSteps(A, B, C, D, E, W, std::make_index_sequence<16>{});
        Hash[0] += A;
        Hash[1] += B;
        Hash[2] += C;
        Hash[3] += D;
        Hash[4] += E;
    }
}
