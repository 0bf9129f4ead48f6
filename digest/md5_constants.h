#pragma once
// The constants of the MD5 block transform, RFC 1321 section 3.4, that every
// path's transform uses.

#include <cstdint>

namespace md5 {

// The additive constants T[1] to T[64] of steps 1 to 64: the integer part of
// 4294967296 times abs(sin(i)), i in radians.
inline constexpr std::uint32_t AC[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Shift amounts, named as in the RFC's reference code; four per round.
inline constexpr int S11 = 7, S12 = 12, S13 = 17, S14 = 22;
inline constexpr int S21 = 5, S22 = 9, S23 = 14, S24 = 20;
inline constexpr int S31 = 4, S32 = 11, S33 = 16, S34 = 23;
inline constexpr int S41 = 6, S42 = 10, S43 = 15, S44 = 21;

}  // namespace md5
