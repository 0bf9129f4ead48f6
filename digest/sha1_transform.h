#pragma once
// SHA-1 block compressions (FIPS 180-1 section 7), internal to the engine.
// Each compresses Count consecutive 64-byte blocks at Blocks (any alignment)
// into the hash words H0 to H4. The dispatch picks one (paths.h).

#include <cstddef>
#include <cstdint>

// Plain C++, for any CPU.
void SHA1CompressPortable(std::uint32_t Hash[5], const std::uint8_t* Blocks,
                          std::size_t Count) noexcept;

// On the x86 SHA extensions (with SSSE3 and SSE4.1). Only to be called where
// CpuRunsSHAExtensions() is true.
void SHA1CompressExtensions(std::uint32_t Hash[5], const std::uint8_t* Blocks,
                            std::size_t Count) noexcept;

#if defined(__aarch64__)
// On the SHA-1 instructions of ARMv8's cryptographic extension. Only to be
// called where CpuRunsARMv8SHA1() is true.
void SHA1CompressARMv8(std::uint32_t Hash[5], const std::uint8_t* Blocks,
                       std::size_t Count) noexcept;
#endif
