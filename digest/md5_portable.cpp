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

#include "digest/md5_constants.h"

using namespace md5;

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
        FF<S11>(a, b, c, d, X0 + AC[0]);
        FF<S12>(d, a, b, c, X1 + AC[1]);
        FF<S13>(c, d, a, b, X2 + AC[2]);
        FF<S14>(b, c, d, a, X3 + AC[3]);
        FF<S11>(a, b, c, d, X4 + AC[4]);
        FF<S12>(d, a, b, c, X5 + AC[5]);
        FF<S13>(c, d, a, b, X6 + AC[6]);
        FF<S14>(b, c, d, a, X7 + AC[7]);
        FF<S11>(a, b, c, d, X8 + AC[8]);
        FF<S12>(d, a, b, c, X9 + AC[9]);
        FF<S13>(c, d, a, b, X10 + AC[10]);
        FF<S14>(b, c, d, a, X11 + AC[11]);
        FF<S11>(a, b, c, d, X12 + AC[12]);
        FF<S12>(d, a, b, c, X13 + AC[13]);
        FF<S13>(c, d, a, b, X14 + AC[14]);
        FF<S14>(b, c, d, a, X15 + AC[15]);

        // Round 2.
        GG<S21>(a, b, c, d, X1 + AC[16]);
        GG<S22>(d, a, b, c, X6 + AC[17]);
        GG<S23>(c, d, a, b, X11 + AC[18]);
        GG<S24>(b, c, d, a, X0 + AC[19]);
        GG<S21>(a, b, c, d, X5 + AC[20]);
        GG<S22>(d, a, b, c, X10 + AC[21]);
        GG<S23>(c, d, a, b, X15 + AC[22]);
        GG<S24>(b, c, d, a, X4 + AC[23]);
        GG<S21>(a, b, c, d, X9 + AC[24]);
        GG<S22>(d, a, b, c, X14 + AC[25]);
        GG<S23>(c, d, a, b, X3 + AC[26]);
        GG<S24>(b, c, d, a, X8 + AC[27]);
        GG<S21>(a, b, c, d, X13 + AC[28]);
        GG<S22>(d, a, b, c, X2 + AC[29]);
        GG<S23>(c, d, a, b, X7 + AC[30]);
        GG<S24>(b, c, d, a, X12 + AC[31]);

        // Round 3.
        std::uint32_t T = c ^ d;
        HH<S31>(a, b, d, T, X5 + AC[32]);
        HH<S32>(d, a, c, T, X8 + AC[33]);
        HH<S33>(c, d, b, T, X11 + AC[34]);
        HH<S34>(b, c, a, T, X14 + AC[35]);
        HH<S31>(a, b, d, T, X1 + AC[36]);
        HH<S32>(d, a, c, T, X4 + AC[37]);
        HH<S33>(c, d, b, T, X7 + AC[38]);
        HH<S34>(b, c, a, T, X10 + AC[39]);
        HH<S31>(a, b, d, T, X13 + AC[40]);
        HH<S32>(d, a, c, T, X0 + AC[41]);
        HH<S33>(c, d, b, T, X3 + AC[42]);
        HH<S34>(b, c, a, T, X6 + AC[43]);
        HH<S31>(a, b, d, T, X9 + AC[44]);
        HH<S32>(d, a, c, T, X12 + AC[45]);
        HH<S33>(c, d, b, T, X15 + AC[46]);
        HH<S34>(b, c, a, T, X2 + AC[47]);

        // Round 4.
        II<S41>(a, b, c, d, X0 + AC[48]);
        II<S42>(d, a, b, c, X7 + AC[49]);
        II<S43>(c, d, a, b, X14 + AC[50]);
        II<S44>(b, c, d, a, X5 + AC[51]);
        II<S41>(a, b, c, d, X12 + AC[52]);
        II<S42>(d, a, b, c, X3 + AC[53]);
        II<S43>(c, d, a, b, X10 + AC[54]);
        II<S44>(b, c, d, a, X1 + AC[55]);
        II<S41>(a, b, c, d, X8 + AC[56]);
        II<S42>(d, a, b, c, X15 + AC[57]);
        II<S43>(c, d, a, b, X6 + AC[58]);
        II<S44>(b, c, d, a, X13 + AC[59]);
        II<S41>(a, b, c, d, X4 + AC[60]);
        II<S42>(d, a, b, c, X11 + AC[61]);
        II<S43>(c, d, a, b, X2 + AC[62]);
        II<S44>(b, c, d, a, X9 + AC[63]);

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
