// SHA-1 compression on the x86 SHA extensions (FIPS 180-1 section 7).
//
// sha1rnds4 runs four steps on A, B, C, D held in one register (A in the top
// lane) with E already added into the top lane of the four schedule words;
// sha1nexte derives the next E from the A of four steps back and adds it to
// the next schedule words. The state stays in registers across blocks.
//
// The 20 sha1rnds4 of a block form one chain, which bounds the speed; the
// schedule must keep ahead of it. sha1msg2 is slow, so it only extends the
// schedule up to W[31]. From W[32] on the schedule uses the recurrence applied
// twice, W[t] = rotl(W[t-6] ^ W[t-16] ^ W[t-28] ^ W[t-32], 2), whose words
// are all at least three back: four words at a time in plain SSE, on a short
// chain. And the first 32 words of the next block, which need nothing but its
// bytes, are formed while this block's rounds run.

#include "digest/sha1_transform.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <utility>

#define SUMVERO_SHA_TARGET __attribute__((target("sha,sse4.1,ssse3")))
#define SUMVERO_SHA_INLINE __attribute__((target("sha,sse4.1,ssse3"), always_inline)) inline

namespace {

// Groups of four schedule words: group G is W[4G] to W[4G + 3], W[4G] in the
// top lane. W keeps the last eight groups, group G in W[G % 8].
template <int G>
SUMVERO_SHA_INLINE __m128i Schedule(__m128i (&W)[8], const __m128i* Message,
                                    __m128i Swap) noexcept {
    if constexpr (G < 4) {
        // Reversing all 16 bytes makes each word big-endian and puts the
        // first word in the top lane.
        W[G] = _mm_shuffle_epi8(_mm_loadu_si128(Message + G), Swap);
    } else if constexpr (G < 8) {
        // W[t] = rotl(W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16], 1), four at a time.
        W[G] = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(W[G - 4], W[G - 3]), W[G - 2]),
                                  W[G - 1]);
    } else {
        // W[t-6] to W[t-3]: the low two lanes of group G-2 above the high two
        // of group G-1. W[t-16], W[t-28] and W[t-32] are whole groups.
        const __m128i Back6 = _mm_alignr_epi8(W[(G - 2) % 8], W[(G - 1) % 8], 8);
        const __m128i X = _mm_xor_si128(_mm_xor_si128(Back6, W[(G - 4) % 8]),
                                        _mm_xor_si128(W[(G - 7) % 8], W[(G - 8) % 8]));
        W[G % 8] = _mm_or_si128(_mm_slli_epi32(X, 2), _mm_srli_epi32(X, 30));
    }
    return W[G % 8];
}

// Steps 4G to 4G + 3. Previous is the A, B, C, D of four steps back, whose
// A, rotated, is this group's E. Beside them, group G - 4 of the next block's
// first eight.
template <int G>
SUMVERO_SHA_INLINE void FourSteps(__m128i& Abcd, __m128i& Previous, __m128i E0, __m128i (&W)[8],
                                  const __m128i* Message, __m128i (&Next)[8],
                                  const __m128i* NextMessage, __m128i Swap) noexcept {
    const __m128i Words = G < 8 ? W[G] : Schedule<G>(W, Message, Swap);
    const __m128i EWords = G == 0 ? _mm_add_epi32(E0, Words) : _mm_sha1nexte_epu32(Previous, Words);
    Previous = Abcd;
    // The function and constant change every 20 steps, every 5 groups.
    Abcd = _mm_sha1rnds4_epu32(Abcd, EWords, G / 5);
    if constexpr (G >= 4 && G < 12) Schedule<G - 4>(Next, NextMessage, Swap);
}

template <std::size_t... G>
SUMVERO_SHA_INLINE void AllSteps(__m128i& Abcd, __m128i& Previous, __m128i E0, __m128i (&W)[8],
                                 const __m128i* Message, __m128i (&Next)[8],
                                 const __m128i* NextMessage, __m128i Swap,
                                 std::index_sequence<G...>) noexcept {
    (FourSteps<static_cast<int>(G)>(Abcd, Previous, E0, W, Message, Next, NextMessage, Swap), ...);
}

template <std::size_t... G>
SUMVERO_SHA_INLINE void FirstGroups(__m128i (&W)[8], const __m128i* Message, __m128i Swap,
                                    std::index_sequence<G...>) noexcept {
    (Schedule<static_cast<int>(G)>(W, Message, Swap), ...);
}

const __m128i* AsVectors(const std::uint8_t* Block) noexcept {
    return reinterpret_cast<const __m128i*>(Block);
}

}  // namespace

SUMVERO_SHA_TARGET void SHA1CompressExtensions(std::uint32_t Hash[5], const std::uint8_t* Blocks,
                                               std::size_t Count) noexcept {
    if (Count == 0) return;
    const __m128i Swap = _mm_set_epi64x(0x0001020304050607, 0x08090a0b0c0d0e0f);

    // H0 in the top lane, down to H3 in the bottom one; E in the top lane.
    __m128i Abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Hash)), 0x1b);
    __m128i E = _mm_set_epi32(static_cast<int>(Hash[4]), 0, 0, 0);

    __m128i Next[8];
    FirstGroups(Next, AsVectors(Blocks), Swap, std::make_index_sequence<8>{});
    for (; Count != 0; --Count, Blocks += 64) {
        __m128i W[8];
        for (int I = 0; I < 8; ++I) W[I] = Next[I];
        // The last block forms its own first groups again, unused, so that
        // nothing past the end is read.
        const std::uint8_t* NextBlock = Count > 1 ? Blocks + 64 : Blocks;
        const __m128i AbcdIn = Abcd;
        const __m128i EIn = E;
        __m128i Previous = Abcd;
        AllSteps(Abcd, Previous, E, W, AsVectors(Blocks), Next, AsVectors(NextBlock), Swap,
                 std::make_index_sequence<20>{});
        // E after step 79 is the rotated A of four steps before; add it and
        // A to D to the incoming values.
        E = _mm_sha1nexte_epu32(Previous, EIn);
        Abcd = _mm_add_epi32(Abcd, AbcdIn);
    }

    _mm_storeu_si128(reinterpret_cast<__m128i*>(Hash), _mm_shuffle_epi32(Abcd, 0x1b));
    Hash[4] = static_cast<std::uint32_t>(_mm_extract_epi32(E, 3));
}

#else

#include <cstdlib>

// Never selected where the extensions don't exist.
void SHA1CompressExtensions(std::uint32_t*, const std::uint8_t*, std::size_t) noexcept {
    std::abort();
}

#endif
