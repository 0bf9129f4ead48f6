#pragma once
// The one place that picks each engine's block transform. Every path gives
// the same results, so the choice is only about speed, and which path is
// fastest depends on the CPU generation, not on what the CPU can run: on the
// first use of an engine, every path this CPU runs is timed on the same few
// blocks, and the fastest is kept for the rest of the process. Tests and
// benchmarks may select any path the CPU runs. The engines' paths are the
// rows of digest/paths.h.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Transforms Count 64-byte blocks at Blocks (any alignment): MD5's into the
// state words A, B, C, D, SHA-1's into the hash words H0 to H4.
using TBlockFunction = void (*)(std::uint32_t*, const std::uint8_t*, std::size_t) noexcept;

// One path of an engine.
struct TPathRow {
    const char* Name;            // short and lower-case: "portable", "avx512"
    TBlockFunction Transform;    // only to be called where CpuRuns says so
    bool (*CpuRuns)() noexcept;  // whether this CPU can run Transform
};

// The CPU test of a path in plain C++.
constexpr bool AnyCpu() noexcept {
    return true;
}

// The dispatch of the engine whose paths are the rows of Paths, the portable
// one first. A path is its row's index.
template <const auto& Paths>
class TDispatch {
public:
    static constexpr std::size_t PathCount = std::size(Paths);
    static constexpr std::size_t Portable = 0;
    static_assert(std::string_view(Paths[Portable].Name) == "portable");

    // What the engine's first use measured: the path chosen, and each path's
    // speed in bytes per second. A path the CPU can't run has speed 0, and so
    // has every path when only the portable one runs, as there is then
    // nothing to time; so has a path whose fastest sample took no tick of a
    // clock too coarse to time it.
    struct TChoice {
        std::size_t Chosen;
        std::array<double, PathCount> BytesPerSecond;
    };

    // The path of that name, if there is one.
    static constexpr std::optional<std::size_t> PathNamed(std::string_view Name) noexcept {
        for (std::size_t I = 0; I < PathCount; ++I)
            if (Name == Paths[I].Name) return I;
        return std::nullopt;
    }

    // Path is below PathCount.
    static constexpr const char* PathName(std::size_t Path) noexcept { return Paths[Path].Name; }

    // False for an index past the table too.
    static bool CpuRuns(std::size_t Path) noexcept {
        return Path < PathCount && Paths[Path].CpuRuns();
    }

    // Measured once, on the first call of this or of the engine's first use.
    static const TChoice& MeasuredChoice() noexcept;

    // The engine's path in use: the one selected, or else the measured
    // choice.
    static std::size_t ActivePath() noexcept;

    // Selects the engine's path for the whole process, in place of the
    // measured choice. Returns false, and changes nothing, when the CPU can't
    // run it.
    static bool SelectPath(std::size_t Path) noexcept;

    // The choice that the timing gives: TimedPaths[I], a path, took
    // BestTicks[I] ticks at best. The path of the fewest ticks is chosen, the
    // first on a tie, the portable one when none was timed. Each timed path's
    // speed is TimingBlocks blocks over its ticks; 0 when it took no tick.
    static TChoice ChoiceFromTicks(std::span<const std::size_t> TimedPaths,
                                   std::span<const std::uint64_t> BestTicks,
                                   double TicksPerSecond) noexcept;

    // Transforms on the active path; the first call settles it.
    static void Transform(std::uint32_t* Words, const std::uint8_t* Blocks,
                          std::size_t Count) noexcept {
        Active.load(std::memory_order_relaxed)(Words, Blocks, Count);
    }

private:
    static void FirstUse(std::uint32_t* Words, const std::uint8_t* Blocks,
                         std::size_t Count) noexcept;
    static TBlockFunction Settle() noexcept;

    // FirstUse until the first call settles it. Constant-initialised, so it
    // is valid before any static constructor runs.
    inline static constinit std::atomic<TBlockFunction> Active{&FirstUse};
};

// The timing behind the choice, open to tests with a clock of their own.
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
