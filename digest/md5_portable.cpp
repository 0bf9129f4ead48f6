// MD5 block transform in plain C++, RFC 1321 section 3.4, fully unrolled.
//
// Every step is a = b + rotl(a + f(b, c, d) + X[k] + AC, s), and each step
// needs the b of the step before, so the chain through b bounds the speed.
// The message word and the constant are added to a before f is known, and each
// f is written so that b enters through as few operations as possible: round 1
// as ((c ^ d) & b) ^ d, round 2 as the sum of the disjoint terms (d & b) and
// (~d & c), round 3 as b ^ (c ^ d) and round 4 as c ^ (b | ~d), the c ^ d and
// ~d coming from older values, off the chain. That makes 5, 4, 4 and 5
// one-cycle operations on the chain per step, 288 cycles a block, and a block
// takes just that on AMD Zen 5. F and I pick each bit of one operand or flip
// it depending on b, which no single two-operand operation on b does, and
// splitting f into terms that each take one operation on b only adds one more
// addition to the chain.

#include "digest/md5_transform.h"

#include <bit>
#include <cstring>

namespace {

// Message words are little-endian (RFC 1321 section 2).
[[gnu::always_inline]] inline std::uint32_t LoadLE32(const std::uint8_t* P) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t W;
        std::memcpy(&W, P, sizeof W);
        return W;
    } else {
        return std::uint32_t{P[0]} | std::uint32_t{P[1]} << 8 | std::uint32_t{P[2]} << 16 |
               std::uint32_t{P[3]} << 24;
    }
}

// In each step XK is X[k] + AC, already summed.
template <int S>
[[gnu::always_inline]] inline void FF(std::uint32_t& A, std::uint32_t B, std::uint32_t C,
                                      std::uint32_t D, std::uint32_t XK) noexcept {
    A += XK;
    A += ((C ^ D) & B) ^ D;
    A = B + std::rotl(A, S);
}

template <int S>
[[gnu::always_inline]] inline void GG(std::uint32_t& A, std::uint32_t B, std::uint32_t C,
                                      std::uint32_t D, std::uint32_t XK) noexcept {
    A += XK;
    A += ~D & C;
    A += D & B;
    A = B + std::rotl(A, S);
}

// T comes in as C ^ D and leaves as the next step's C ^ D, which is this
// step's B ^ C, that is f ^ D: one operation each step instead of two, and
// off the chain, as f is formed first.
template <int S>
[[gnu::always_inline]] inline void HH(std::uint32_t& A, std::uint32_t B, std::uint32_t D,
                                      std::uint32_t& T, std::uint32_t XK) noexcept {
    A += XK;
    T ^= B;
    A += T;
    A = B + std::rotl(A, S);
    T ^= D;
}

template <int S>
[[gnu::always_inline]] inline void II(std::uint32_t& A, std::uint32_t B, std::uint32_t C,
                                      std::uint32_t D, std::uint32_t XK) noexcept {
    A += XK;
    A += (~D | B) ^ C;
    A = B + std::rotl(A, S);
}

// Shift amounts, named as in the RFC's reference code.
constexpr int S11 = 7, S12 = 12, S13 = 17, S14 = 22;
constexpr int S21 = 5, S22 = 9, S23 = 14, S24 = 20;
constexpr int S31 = 4, S32 = 11, S33 = 16, S34 = 23;
constexpr int S41 = 6, S42 = 10, S43 = 15, S44 = 21;

}  // namespace

void MD5TransformPortable(std::uint32_t State[4], const std::uint8_t* Blocks,
                          std::size_t Count) noexcept {
    std::uint32_t A0 = State[0], B0 = State[1], C0 = State[2], D0 = State[3];
    for (; Count != 0; --Count, Blocks += 64) {
        const std::uint32_t X0 = LoadLE32(Blocks + 0), X1 = LoadLE32(Blocks + 4),
                            X2 = LoadLE32(Blocks + 8), X3 = LoadLE32(Blocks + 12),
                            X4 = LoadLE32(Blocks + 16), X5 = LoadLE32(Blocks + 20),
                            X6 = LoadLE32(Blocks + 24), X7 = LoadLE32(Blocks + 28),
                            X8 = LoadLE32(Blocks + 32), X9 = LoadLE32(Blocks + 36),
                            X10 = LoadLE32(Blocks + 40), X11 = LoadLE32(Blocks + 44),
                            X12 = LoadLE32(Blocks + 48), X13 = LoadLE32(Blocks + 52),
                            X14 = LoadLE32(Blocks + 56), X15 = LoadLE32(Blocks + 60);
        std::uint32_t a = A0, b = B0, c = C0, d = D0;

        // Round 1.
        FF<S11>(a, b, c, d, X0 + 0xd76aa478);
        FF<S12>(d, a, b, c, X1 + 0xe8c7b756);
        FF<S13>(c, d, a, b, X2 + 0x242070db);
        FF<S14>(b, c, d, a, X3 + 0xc1bdceee);
        FF<S11>(a, b, c, d, X4 + 0xf57c0faf);
        FF<S12>(d, a, b, c, X5 + 0x4787c62a);
        FF<S13>(c, d, a, b, X6 + 0xa8304613);
        FF<S14>(b, c, d, a, X7 + 0xfd469501);
        FF<S11>(a, b, c, d, X8 + 0x698098d8);
        FF<S12>(d, a, b, c, X9 + 0x8b44f7af);
        FF<S13>(c, d, a, b, X10 + 0xffff5bb1);
        FF<S14>(b, c, d, a, X11 + 0x895cd7be);
        FF<S11>(a, b, c, d, X12 + 0x6b901122);
        FF<S12>(d, a, b, c, X13 + 0xfd987193);
        FF<S13>(c, d, a, b, X14 + 0xa679438e);
        FF<S14>(b, c, d, a, X15 + 0x49b40821);

        // Round 2.
        GG<S21>(a, b, c, d, X1 + 0xf61e2562);
        GG<S22>(d, a, b, c, X6 + 0xc040b340);
        GG<S23>(c, d, a, b, X11 + 0x265e5a51);
        GG<S24>(b, c, d, a, X0 + 0xe9b6c7aa);
        GG<S21>(a, b, c, d, X5 + 0xd62f105d);
        GG<S22>(d, a, b, c, X10 + 0x02441453);
        GG<S23>(c, d, a, b, X15 + 0xd8a1e681);
        GG<S24>(b, c, d, a, X4 + 0xe7d3fbc8);
        GG<S21>(a, b, c, d, X9 + 0x21e1cde6);
        GG<S22>(d, a, b, c, X14 + 0xc33707d6);
        GG<S23>(c, d, a, b, X3 + 0xf4d50d87);
        GG<S24>(b, c, d, a, X8 + 0x455a14ed);
        GG<S21>(a, b, c, d, X13 + 0xa9e3e905);
        GG<S22>(d, a, b, c, X2 + 0xfcefa3f8);
        GG<S23>(c, d, a, b, X7 + 0x676f02d9);
        GG<S24>(b, c, d, a, X12 + 0x8d2a4c8a);

        // Round 3.
        std::uint32_t T = c ^ d;
        HH<S31>(a, b, d, T, X5 + 0xfffa3942);
        HH<S32>(d, a, c, T, X8 + 0x8771f681);
        HH<S33>(c, d, b, T, X11 + 0x6d9d6122);
        HH<S34>(b, c, a, T, X14 + 0xfde5380c);
        HH<S31>(a, b, d, T, X1 + 0xa4beea44);
        HH<S32>(d, a, c, T, X4 + 0x4bdecfa9);
        HH<S33>(c, d, b, T, X7 + 0xf6bb4b60);
        HH<S34>(b, c, a, T, X10 + 0xbebfbc70);
        HH<S31>(a, b, d, T, X13 + 0x289b7ec6);
        HH<S32>(d, a, c, T, X0 + 0xeaa127fa);
        HH<S33>(c, d, b, T, X3 + 0xd4ef3085);
        HH<S34>(b, c, a, T, X6 + 0x04881d05);
        HH<S31>(a, b, d, T, X9 + 0xd9d4d039);
        HH<S32>(d, a, c, T, X12 + 0xe6db99e5);
        HH<S33>(c, d, b, T, X15 + 0x1fa27cf8);
        HH<S34>(b, c, a, T, X2 + 0xc4ac5665);

        // Round 4.
        II<S41>(a, b, c, d, X0 + 0xf4292244);
        II<S42>(d, a, b, c, X7 + 0x432aff97);
        II<S43>(c, d, a, b, X14 + 0xab9423a7);
        II<S44>(b, c, d, a, X5 + 0xfc93a039);
        II<S41>(a, b, c, d, X12 + 0x655b59c3);
        II<S42>(d, a, b, c, X3 + 0x8f0ccc92);
        II<S43>(c, d, a, b, X10 + 0xffeff47d);
        II<S44>(b, c, d, a, X1 + 0x85845dd1);
        II<S41>(a, b, c, d, X8 + 0x6fa87e4f);
        II<S42>(d, a, b, c, X15 + 0xfe2ce6e0);
        II<S43>(c, d, a, b, X6 + 0xa3014314);
        II<S44>(b, c, d, a, X13 + 0x4e0811a1);
        II<S41>(a, b, c, d, X4 + 0xf7537e82);
        II<S42>(d, a, b, c, X11 + 0xbd3af235);
        II<S43>(c, d, a, b, X2 + 0x2ad7d2bb);
        II<S44>(b, c, d, a, X9 + 0xeb86d391);

        A0 += a;
        B0 += b;
        C0 += c;
        D0 += d;
    }
    State[0] = A0;
    State[1] = B0;
    State[2] = C0;
    State[3] = D0;
}
