// Times what the CPU runs on first use, and holds each engine's transform in
// an atomic pointer that Transform loads once per call.

#include "digest/dispatch.h"

#include <chrono>

#include "digest/paths.h"

namespace {

std::uint64_t SteadyNanoseconds() noexcept {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// Every path this CPU runs, timed; nothing to time when that is the portable
// one alone.
template <const auto& Paths>
typename TDispatch<Paths>::TChoice Measure() noexcept {
    using T = TDispatch<Paths>;
    TBlockFunction Runnable[T::PathCount];
    std::size_t Runs[T::PathCount];
    std::size_t Count = 0;
    for (std::size_t I = 0; I < T::PathCount; ++I)
        if (T::CpuRuns(I)) {
            Runnable[Count] = Paths[I].Transform;
            Runs[Count++] = I;
        }
    if (Count < 2) return {T::Portable, {}};

    std::uint64_t BestTicks[T::PathCount];
    TimeTransforms({Runnable, Count}, &SteadyNanoseconds, {BestTicks, Count});
    return T::ChoiceFromTicks({Runs, Count}, {BestTicks, Count}, 1e9);
}

}  // namespace

std::size_t TimeTransforms(std::span<const TBlockFunction> Transforms, TTickFunction Clock,
                           std::span<std::uint64_t> BestTicks) noexcept {
    // Bytes of no particular meaning: every transform runs in constant time.
    std::uint8_t Blocks[TimingBlocks * 64];
    for (std::size_t I = 0; I < sizeof Blocks; ++I)
        Blocks[I] = static_cast<std::uint8_t>(I * 131 + 7);
    std::uint32_t Words[5] = {};

    const std::size_t N = Transforms.size();
    for (std::size_t I = 0; I < N; ++I) {
        Transforms[I](Words, Blocks, TimingBlocks);  // into the caches
        BestTicks[I] = UINT64_MAX;
    }
    for (int Round = 0; Round < TimingRounds; ++Round)
        for (std::size_t J = 0; J < N; ++J) {
            const std::size_t I = (static_cast<std::size_t>(Round) + J) % N;
            const std::uint64_t Start = Clock();
            Transforms[I](Words, Blocks, TimingBlocks);
            const std::uint64_t Ticks = Clock() - Start;
            if (Ticks < BestTicks[I]) BestTicks[I] = Ticks;
        }

    std::size_t Fastest = 0;
    for (std::size_t I = 1; I < N; ++I)
        if (BestTicks[I] < BestTicks[Fastest]) Fastest = I;
    return Fastest;
}

template <const auto& Paths>
auto TDispatch<Paths>::ChoiceFromTicks(std::span<const std::size_t> TimedPaths,
                                       std::span<const std::uint64_t> BestTicks,
                                       double TicksPerSecond) noexcept -> TChoice {
    TChoice Choice{Portable, {}};
    std::uint64_t Fewest = UINT64_MAX;
    for (std::size_t I = 0; I < TimedPaths.size() && I < BestTicks.size(); ++I) {
        const std::size_t Path = TimedPaths[I];
        if (Path >= PathCount) continue;
        if (BestTicks[I] < Fewest) {
            Fewest = BestTicks[I];
            Choice.Chosen = Path;
        }
        // A sample of no tick at all ran under the clock's resolution: its
        // speed is unknown, not endless.
        if (BestTicks[I] != 0)
            Choice.BytesPerSecond[Path] = static_cast<double>(TimingBlocks * 64) * TicksPerSecond /
                                          static_cast<double>(BestTicks[I]);
    }
    return Choice;
}

template <const auto& Paths>
auto TDispatch<Paths>::MeasuredChoice() noexcept -> const TChoice& {
    static const TChoice Choice = Measure<Paths>();
    return Choice;
}

// Replaces FirstUse with the measured choice, unless a path was selected
// meanwhile, and returns the transform in use.
template <const auto& Paths>
TBlockFunction TDispatch<Paths>::Settle() noexcept {
    TBlockFunction Current = Active.load(std::memory_order_acquire);
    if (Current != &FirstUse) return Current;
    const TBlockFunction Chosen = Paths[MeasuredChoice().Chosen].Transform;
    if (Active.compare_exchange_strong(Current, Chosen, std::memory_order_acq_rel)) return Chosen;
    return Current;  // what another thread stored first
}

template <const auto& Paths>
void TDispatch<Paths>::FirstUse(std::uint32_t* Words, const std::uint8_t* Blocks,
                                std::size_t Count) noexcept {
    Settle()(Words, Blocks, Count);
}

template <const auto& Paths>
std::size_t TDispatch<Paths>::ActivePath() noexcept {
    const TBlockFunction Current = Settle();
    for (std::size_t I = 0; I < PathCount; ++I)
        if (Paths[I].Transform == Current) return I;
    return Portable;
}

template <const auto& Paths>
bool TDispatch<Paths>::SelectPath(std::size_t Path) noexcept {
    if (!CpuRuns(Path)) return false;
    Active.store(Paths[Path].Transform, std::memory_order_release);
    return true;
}

template class TDispatch<MD5Paths>;
template class TDispatch<SHA1Paths>;
