// MD5 block transform on AVX-512 (F and VL), RFC 1321 section 3.4.
//
// Each step is a = b + rotl(a + f(b, c, d) + X[k] + AC, s), and each step
// needs the b of the step before, so the chain through b bounds the speed. In
// general-purpose registers f costs one or two operations after b, the
// rotation one more, so a step takes 4 or 5 cycles. Here the four words live
// in the low lane of XMM registers, where vpternlogd forms any f in one
// operation and vprold rotates in one: every step is 4 operations on the
// chain (f, add, rotate, add). The other lanes carry nothing of interest.
// That wins only where these vector operations take one cycle, as the
// general-purpose ones do; on AMD Zen 5 they take two, and a block takes
// about 520 cycles against the portable path's 288. The dispatch times both
// and keeps the faster.

#include "digest/md5_transform.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstring>
#include <utility>

#include "digest/md5_constants.h"

#define SUMVERO_AVX512_TARGET __attribute__((target("avx512f,avx512vl")))
#define SUMVERO_AVX512_INLINE __attribute__((target("avx512f,avx512vl"), always_inline)) inline

using namespace md5;

namespace {

constexpr int Shift[4][4] = {
    {S11, S12, S13, S14}, {S21, S22, S23, S24}, {S31, S32, S33, S34}, {S41, S42, S43, S44}};

// The message word of step I (0 to 63): in order in round 1, then from 1 by
// 5, from 5 by 3 and from 0 by 7, modulo 16.
constexpr int WordOf(int I) {
    const int Round = I / 16, J = I % 16;
    return Round == 0   ? J
           : Round == 1 ? (1 + 5 * J) % 16
           : Round == 2 ? (5 + 3 * J) % 16
                        : (7 * J) % 16;
}

// vpternlogd truth tables: each f applied to the bit patterns that stand for
// its operands b, c and d.
constexpr int TableOf(int Round) {
    constexpr int B = 0xf0, C = 0xcc, D = 0xaa;
    switch (Round) {
        case 0:
            return ((B & C) | (~B & D)) & 0xff;  // F
        case 1:
            return ((B & D) | (C & ~D)) & 0xff;  // G
        case 2:
            return (B ^ C ^ D) & 0xff;  // H
        default:
            return (C ^ (B | ~D)) & 0xff;  // I
    }
}

// Step I. The roles of a, b, c and d turn by one each step, so step I's a is
// V[-I mod 4], its b V[(1 - I) mod 4], and so on.
template <int I>
SUMVERO_AVX512_INLINE void Step(__m128i (&V)[4], const std::uint8_t* Block) noexcept {
    __m128i& A = V[(64 - I) % 4];
    const __m128i B = V[(65 - I) % 4];
    const __m128i C = V[(66 - I) % 4];
    const __m128i D = V[(67 - I) % 4];

    constexpr int Table = TableOf(I / 16);
    constexpr int S = Shift[I / 16][I % 4];
    std::uint32_t X;  // little-endian, as x86 is (section 2)
    std::memcpy(&X, Block + 4 * WordOf(I), sizeof X);
    A = _mm_add_epi32(A, _mm_cvtsi32_si128(static_cast<int>(X + AC[I])));
    // Keeps the compiler from reassociating a + X + AC + f into a + (f + ...),
    // which would put one more addition on the chain through b.
    __asm__("" : "+v"(A));
    A = _mm_add_epi32(A, _mm_ternarylogic_epi32(B, C, D, Table));
    A = _mm_add_epi32(_mm_rol_epi32(A, S), B);
}

template <std::size_t... I>
SUMVERO_AVX512_INLINE void AllSteps(__m128i (&V)[4], const std::uint8_t* Block,
                                    std::index_sequence<I...>) noexcept {
    (Step<static_cast<int>(I)>(V, Block), ...);
}

}  // namespace

SUMVERO_AVX512_TARGET void MD5TransformAVX512(std::uint32_t State[4], const std::uint8_t* Blocks,
                                              std::size_t Count) noexcept {
    __m128i Chain[4];
    for (int I = 0; I < 4; ++I) Chain[I] = _mm_cvtsi32_si128(static_cast<int>(State[I]));
    for (; Count != 0; --Count, Blocks += 64) {
        __m128i V[4] = {Chain[0], Chain[1], Chain[2], Chain[3]};
        AllSteps(V, Blocks, std::make_index_sequence<64>{});
        for (int I = 0; I < 4; ++I) Chain[I] = _mm_add_epi32(Chain[I], V[I]);
    }
    for (int I = 0; I < 4; ++I) State[I] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(Chain[I]));
}

#else

#include <cstdlib>

// Never selected where AVX-512 doesn't exist.
void MD5TransformAVX512(std::uint32_t*, const std::uint8_t*, std::size_t) noexcept {
    std::abort();
}

#endif
