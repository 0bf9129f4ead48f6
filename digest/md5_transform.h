#pragma once
// MD5 block transforms (RFC 1321 section 3.4), internal to the engine. Each
// runs over Count consecutive 64-byte blocks at Blocks (any alignment),
// chaining through the four state words A, B, C, D. The dispatch picks one
// (paths.h).

#include <cstddef>
#include <cstdint>

// Plain C++, for any CPU.
void MD5TransformPortable(std::uint32_t State[4], const std::uint8_t* Blocks,
                          std::size_t Count) noexcept;

// On AVX-512 (F and VL), 128-bit registers only. Only to be called where
// CpuRunsAVX512() is true.
void MD5TransformAVX512(std::uint32_t State[4], const std::uint8_t* Blocks,
                        std::size_t Count) noexcept;
