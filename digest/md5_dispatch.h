#pragma once
// The one place that chooses how MD5 blocks are transformed: on AVX-512 where
// the CPU and the system have it, otherwise the portable transform. Both give
// the same results; tests and benchmarks may select either.

#include <cstddef>
#include <cstdint>

enum class TMD5Path { Portable, AVX512 };

// True when this CPU has AVX-512 F and VL and the system saves their state.
bool MD5HasAVX512() noexcept;

// The path in use; on first use it is AVX512 if available, else Portable.
TMD5Path MD5ActivePath() noexcept;

// Selects a path for the whole process. Returns false, and changes nothing,
// when the CPU can't run it.
bool MD5SelectPath(TMD5Path Path) noexcept;

// Transforms Count 64-byte blocks at Blocks into the state words A, B, C, D
// on the active path.
void MD5Transform(std::uint32_t State[4], const std::uint8_t* Blocks, std::size_t Count) noexcept;
