#pragma once
// The one place that picks each engine's block transform. Every path gives
// the same results, so the choice is only about speed, and which path is
// fastest depends on the CPU generation, not on what the CPU can run: on the
// first use of an engine, every path this CPU runs is timed on the same few
// blocks, and the fastest is kept for the rest of the process. Tests and
// benchmarks may select any path the CPU runs.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>

enum class TMD5Path { Portable, AVX512 };
enum class TSHA1Path { Portable, Extensions };

template <class T>
concept CTransformPath = std::same_as<T, TMD5Path> || std::same_as<T, TSHA1Path>;

// Every path of the engine, the portable one first.
template <CTransformPath TPath>
inline constexpr std::array<TPath, 2> AllPaths{};
template <>
inline constexpr std::array<TMD5Path, 2> AllPaths<TMD5Path>{TMD5Path::Portable, TMD5Path::AVX512};
template <>
inline constexpr std::array<TSHA1Path, 2> AllPaths<TSHA1Path>{TSHA1Path::Portable,
                                                              TSHA1Path::Extensions};

// A short lower-case name: "portable", "avx512", "extensions".
const char* PathName(TMD5Path Path) noexcept;
const char* PathName(TSHA1Path Path) noexcept;

// True when this CPU can run the path. The fast paths need AVX-512 F and VL
// with the system saving their state, or the SHA extensions with SSSE3 and
// SSE4.1. The CPU is asked once.
template <CTransformPath TPath>
bool CpuRuns(TPath Path) noexcept;

// What the engine's first use measured: the path chosen, and each path's
// speed in bytes per second, indexed as AllPaths. A path the CPU can't run
// has speed 0, and so has every path when only the portable one runs, as
// there is then nothing to time; so has a path whose fastest sample took no
// tick of a clock too coarse to time it. Measured once, on the first call of
// this or of the engine's first use.
template <CTransformPath TPath>
struct TPathChoice {
    TPath Chosen;
    std::array<double, AllPaths<TPath>.size()> BytesPerSecond;
};

template <CTransformPath TPath>
const TPathChoice<TPath>& MeasuredChoice() noexcept;

// The engine's path in use: the one selected, or else the measured choice.
template <CTransformPath TPath>
TPath ActivePath() noexcept;

// Selects the engine's path for the whole process, in place of the measured
// choice. Returns false, and changes nothing, when the CPU can't run it.
template <CTransformPath TPath>
bool SelectPath(TPath Path) noexcept;

// Transforms Count 64-byte blocks at Blocks (any alignment) on the active
// path: MD5 into the state words A, B, C, D, SHA-1 into the hash words H0 to
// H4.
void MD5Transform(std::uint32_t State[4], const std::uint8_t* Blocks, std::size_t Count) noexcept;
void SHA1Compress(std::uint32_t Hash[5], const std::uint8_t* Blocks, std::size_t Count) noexcept;

// The timing behind the choice, open to tests with a clock of their own.
using TBlockFunction = void (*)(std::uint32_t*, const std::uint8_t*, std::size_t) noexcept;
using TTickFunction = std::uint64_t (*)() noexcept;

// Each sample is one call over this many blocks; each transform gets this
// many samples, after one call that is not timed.
inline constexpr std::size_t TimingBlocks = 64;
inline constexpr int TimingRounds = 24;

// Times every transform in Transforms on the same TimingBlocks blocks,
// TimingRounds times. The samples of one round follow each other, starting
// from a different transform each round, so that a busy moment of the
// machine, or a cost of running second, falls on single samples of every
// transform rather than on all samples of one. Stores each transform's
// fastest sample, in Clock's ticks, in BestTicks (as many as Transforms) and
// returns the index of the fastest transform, the first on a tie.
std::size_t TimeTransforms(std::span<const TBlockFunction> Transforms, TTickFunction Clock,
                           std::span<std::uint64_t> BestTicks) noexcept;

// The choice that the timing gives: TimedPaths[I], an index into AllPaths,
// took BestTicks[I] ticks at best. The path of the fewest ticks is chosen,
// the first on a tie, the portable one when none was timed. Each timed
// path's speed is TimingBlocks blocks over its ticks; 0 when it took no tick.
template <CTransformPath TPath>
TPathChoice<TPath> ChoiceFromTicks(std::span<const std::size_t> TimedPaths,
                                   std::span<const std::uint64_t> BestTicks,
                                   double TicksPerSecond) noexcept;
