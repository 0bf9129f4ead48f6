// SHA-1 compression on the SHA-1 instructions of ARMv8's cryptographic
// extension (FIPS 180-1 section 7), built for arm64 alone.
//
// sha1c, sha1p and sha1m each run four steps, with the choose, parity and
// majority functions, on A to D held in one register (A in lane 0) and E
// beside it, adding in four words of the schedule with K already added.
// Four steps on, E is A of four steps back rotated by 30, which sha1h
// forms. sha1su0 and sha1su1 extend the schedule by four words, W[t] =
// rotl(W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16], 1), from the last sixteen: a
// ring of four registers. The 20 groups of four steps form one chain; the
// schedule is formed off it.

#include "digest/sha1_transform.h"

#if defined(__aarch64__)

#include <arm_neon.h>

#include <utility>

#define SUMVERO_ARMV8_SHA1_TARGET __attribute__((target("+crypto")))
#define SUMVERO_ARMV8_SHA1_INLINE __attribute__((target("+crypto"), always_inline)) inline

namespace {

constexpr std::uint32_t SHA1_K[4] = {
    0x5a827999,  // steps 0 to 19
    0x6ed9eba1,  // steps 20 to 39
    0x8f1bbcdc,  // steps 40 to 59
    0xca62c1d6,  // steps 60 to 79
};

// Group G of the schedule, W[4G] to W[4G + 3] with W[4G] in lane 0, into
// W[G % 4], where the last four groups are kept.
template <int G>
SUMVERO_ARMV8_SHA1_INLINE uint32x4_t Schedule(uint32x4_t (&W)[4], const std::uint8_t* Block) {
    if constexpr (G < 4)
        // The message's words are big-endian.
        W[G] = vreinterpretq_u32_u8(vrev32q_u8(vld1q_u8(Block + 16 * G)));
    else
        W[G % 4] =
            vsha1su1q_u32(vsha1su0q_u32(W[G % 4], W[(G + 1) % 4], W[(G + 2) % 4]), W[(G + 3) % 4]);
    return W[G % 4];
}

// Steps 4G to 4G + 3: the function and constant change every 20 steps,
// every 5 groups.
template <int G>
SUMVERO_ARMV8_SHA1_INLINE void FourSteps(uint32x4_t& Abcd, std::uint32_t& E, uint32x4_t (&W)[4],
                                         const std::uint8_t* Block) {
    const uint32x4_t WK = vaddq_u32(Schedule<G>(W, Block), vdupq_n_u32(SHA1_K[G / 5]));
    const std::uint32_t NextE = vsha1h_u32(vgetq_lane_u32(Abcd, 0));
    if constexpr (G < 5)
        Abcd = vsha1cq_u32(Abcd, E, WK);
    else if constexpr (G >= 10 && G < 15)
        Abcd = vsha1mq_u32(Abcd, E, WK);
    else
        Abcd = vsha1pq_u32(Abcd, E, WK);
    E = NextE;
}

template <std::size_t... G>
SUMVERO_ARMV8_SHA1_INLINE void AllSteps(uint32x4_t& Abcd, std::uint32_t& E, uint32x4_t (&W)[4],
                                        const std::uint8_t* Block, std::index_sequence<G...>) {
    (FourSteps<static_cast<int>(G)>(Abcd, E, W, Block), ...);
}

}  // namespace

SUMVERO_ARMV8_SHA1_TARGET void SHA1CompressARMv8(std::uint32_t Hash[5], const std::uint8_t* Blocks,
                                                 std::size_t Count) noexcept {
    // H0 to H3 in lanes 0 to 3.
    uint32x4_t Abcd = vld1q_u32(Hash);
    std::uint32_t E = Hash[4];
    for (; Count != 0; --Count, Blocks += 64) {
        const uint32x4_t AbcdIn = Abcd;
        const std::uint32_t EIn = E;
        uint32x4_t W[4];
        AllSteps(Abcd, E, W, Blocks, std::make_index_sequence<20>{});
        Abcd = vaddq_u32(Abcd, AbcdIn);
        E += EIn;
    }
    vst1q_u32(Hash, Abcd);
    Hash[4] = E;
}

#endif
