#pragma once
// The one place that asks the CPU what it can do and picks each engine's
// block transform: MD5 on AVX-512, SHA-1 on the x86 SHA extensions, each
// where the CPU has it, otherwise the portable C++ transform. Every path gives
// the same results; tests and benchmarks may select any path the CPU runs.

#include <concepts>
#include <cstddef>
#include <cstdint>

enum class TMD5Path { Portable, AVX512 };
enum class TSHA1Path { Portable, Extensions };

template <class T>
concept CTransformPath = std::same_as<T, TMD5Path> || std::same_as<T, TSHA1Path>;

// True when this CPU can run the path. The fast paths need AVX-512 F and VL
// with the system saving their state, or the SHA extensions with SSSE3 and
// SSE4.1. The CPU is asked once.
template <CTransformPath TPath>
bool CpuRuns(TPath Path) noexcept;

// The engine's path in use; until one is selected, the fastest the CPU runs.
template <CTransformPath TPath>
TPath ActivePath() noexcept;

// Selects the engine's path for the whole process. Returns false, and
// changes nothing, when the CPU can't run it.
template <CTransformPath TPath>
bool SelectPath(TPath Path) noexcept;

// Transforms Count 64-byte blocks at Blocks (any alignment) on the active
// path: MD5 into the state words A, B, C, D, SHA-1 into the hash words H0 to
// H4.
void MD5Transform(std::uint32_t State[4], const std::uint8_t* Blocks, std::size_t Count) noexcept;
void SHA1Compress(std::uint32_t Hash[5], const std::uint8_t* Blocks, std::size_t Count) noexcept;
