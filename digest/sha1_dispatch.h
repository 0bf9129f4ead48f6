#pragma once
// The one place that chooses how SHA-1 blocks are compressed: on the x86 SHA
// extensions where the CPU has them, otherwise the portable transform. Both
// give the same results; tests and benchmarks may select either.

#include <cstddef>
#include <cstdint>

enum class TSHA1Path { Portable, Extensions };

// True when this CPU has the SHA extensions and the SSE levels they need.
bool SHA1HasExtensions() noexcept;

// The path in use; on first use it is Extensions if available, else Portable.
TSHA1Path SHA1ActivePath() noexcept;

// Selects a path for the whole process. Returns false, and changes nothing,
// when the CPU can't run it.
bool SHA1SelectPath(TSHA1Path Path) noexcept;

// Compresses Count 64-byte blocks at Blocks into the hash words H0 to H4 on
// the active path.
void SHA1Compress(std::uint32_t Hash[5], const std::uint8_t* Blocks, std::size_t Count) noexcept;
