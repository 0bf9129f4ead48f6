// Asks the CPU once what it can run, times what it runs on first use, and
// holds each engine's transform in an atomic pointer that Update loads once
// per call.

#include "digest/dispatch.h"

#include <atomic>
#include <chrono>

#include "digest/md5_transform.h"
#include "digest/sha1_transform.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

struct TCpuFeatures {
    bool AVX512 = false;         // F and VL, their state saved by the system
    bool SHAExtensions = false;  // with SSSE3 and SSE4.1
};

TCpuFeatures ProbeCpu() noexcept {
    TCpuFeatures Features;
#if defined(__x86_64__) || defined(__i386__)
    unsigned Eax, Ebx, Ecx, Edx;
    if (!__get_cpuid(1, &Eax, &Ebx, &Ecx, &Edx)) return Features;
    const unsigned Leaf1Ecx = Ecx;
    if (!__get_cpuid_count(7, 0, &Eax, &Ebx, &Ecx, &Edx)) return Features;
    const unsigned Leaf7Ebx = Ebx;

    Features.SHAExtensions =
        (Leaf1Ecx & bit_SSSE3) != 0 && (Leaf1Ecx & bit_SSE4_1) != 0 && (Leaf7Ebx & bit_SHA) != 0;

    // xgetbv exists where OSXSAVE is set. The system must save the SSE, AVX,
    // opmask and upper ZMM state (XCR0 bits 1, 2, 5, 6, 7); otherwise EVEX
    // instructions fault even on XMM.
    if ((Leaf1Ecx & bit_OSXSAVE) != 0) {
        unsigned XcrLow, XcrHigh;
        __asm__("xgetbv" : "=a"(XcrLow), "=d"(XcrHigh) : "c"(0));
        Features.AVX512 = (XcrLow & 0xe6) == 0xe6 && (Leaf7Ebx & bit_AVX512F) != 0 &&
                          (Leaf7Ebx & bit_AVX512VL) != 0;
    }
#endif
    return Features;
}

const TCpuFeatures& Cpu() noexcept {
    static const TCpuFeatures Features = ProbeCpu();
    return Features;
}

// Each engine's transforms, indexed as AllPaths, and whether the CPU runs
// each one.
template <CTransformPath TPath>
struct TTransforms;

template <>
struct TTransforms<TMD5Path> {
    static constexpr std::array<TBlockFunction, 2> Functions{&MD5TransformPortable,
                                                             &MD5TransformAVX512};
    static bool Runs(std::size_t Index) noexcept {
        return Index == 0 || (Index == 1 && Cpu().AVX512);
    }
};

template <>
struct TTransforms<TSHA1Path> {
    static constexpr std::array<TBlockFunction, 2> Functions{&SHA1CompressPortable,
                                                             &SHA1CompressExtensions};
    static bool Runs(std::size_t Index) noexcept {
        return Index == 0 || (Index == 1 && Cpu().SHAExtensions);
    }
};

// The path's place in AllPaths; AllPaths' size for a value that names no
// path (a cast from an integer), which no table holds.
template <CTransformPath TPath>
constexpr std::size_t IndexOf(TPath Path) noexcept {
    std::size_t I = 0;
    while (I < AllPaths<TPath>.size() && AllPaths<TPath>[I] != Path) ++I;
    return I;
}

// Only for a path that CpuRuns accepted, so a known one.
template <CTransformPath TPath>
TBlockFunction FunctionFor(TPath Path) noexcept {
    return TTransforms<TPath>::Functions[IndexOf(Path)];
}

std::uint64_t SteadyNanoseconds() noexcept {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

template <CTransformPath TPath>
TPathChoice<TPath> Measure() noexcept {
    using T = TTransforms<TPath>;
    TPathChoice<TPath> Choice{TPath::Portable, {}};
    TBlockFunction Runnable[AllPaths<TPath>.size()];
    std::size_t PathIndex[AllPaths<TPath>.size()];
    std::size_t Count = 0;
    for (std::size_t I = 0; I < AllPaths<TPath>.size(); ++I)
        if (T::Runs(I)) {
            Runnable[Count] = T::Functions[I];
            PathIndex[Count++] = I;
        }
    if (Count < 2) return Choice;

    std::uint64_t BestTicks[AllPaths<TPath>.size()];
    TimeTransforms({Runnable, Count}, &SteadyNanoseconds, {BestTicks, Count});
    return ChoiceFromTicks<TPath>({PathIndex, Count}, {BestTicks, Count}, 1e9);
}

template <CTransformPath TPath>
void FirstUse(std::uint32_t* Words, const std::uint8_t* Blocks, std::size_t Count) noexcept;

// The engine's transform in use: FirstUse until the first call settles it.
// Constant-initialised, so it is valid before any static constructor runs.
template <CTransformPath TPath>
constinit std::atomic<TBlockFunction> Active{&FirstUse<TPath>};

// Replaces FirstUse with the measured choice, unless a path was selected
// meanwhile, and returns the transform in use.
template <CTransformPath TPath>
TBlockFunction Settle() noexcept {
    TBlockFunction Current = Active<TPath>.load(std::memory_order_acquire);
    if (Current != &FirstUse<TPath>) return Current;
    const TBlockFunction Chosen = FunctionFor(MeasuredChoice<TPath>().Chosen);
    if (Active<TPath>.compare_exchange_strong(Current, Chosen, std::memory_order_acq_rel))
        return Chosen;
    return Current;  // what another thread stored first
}

template <CTransformPath TPath>
void FirstUse(std::uint32_t* Words, const std::uint8_t* Blocks, std::size_t Count) noexcept {
    Settle<TPath>()(Words, Blocks, Count);
}

}  // namespace

const char* PathName(TMD5Path Path) noexcept {
    return Path == TMD5Path::AVX512 ? "avx512" : "portable";
}

const char* PathName(TSHA1Path Path) noexcept {
    return Path == TSHA1Path::Extensions ? "extensions" : "portable";
}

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

template <CTransformPath TPath>
TPathChoice<TPath> ChoiceFromTicks(std::span<const std::size_t> TimedPaths,
                                   std::span<const std::uint64_t> BestTicks,
                                   double TicksPerSecond) noexcept {
    TPathChoice<TPath> Choice{TPath::Portable, {}};
    std::uint64_t Fewest = UINT64_MAX;
    for (std::size_t I = 0; I < TimedPaths.size() && I < BestTicks.size(); ++I) {
        const std::size_t Path = TimedPaths[I];
        if (Path >= AllPaths<TPath>.size()) continue;
        if (BestTicks[I] < Fewest) {
            Fewest = BestTicks[I];
            Choice.Chosen = AllPaths<TPath>[Path];
        }
        // A sample of no tick at all ran under the clock's resolution: its
        // speed is unknown, not endless.
        if (BestTicks[I] != 0)
            Choice.BytesPerSecond[Path] = static_cast<double>(TimingBlocks * 64) * TicksPerSecond /
                                          static_cast<double>(BestTicks[I]);
    }
    return Choice;
}

template <CTransformPath TPath>
bool CpuRuns(TPath Path) noexcept {
    return TTransforms<TPath>::Runs(IndexOf(Path));
}

template <CTransformPath TPath>
const TPathChoice<TPath>& MeasuredChoice() noexcept {
    static const TPathChoice<TPath> Choice = Measure<TPath>();
    return Choice;
}

template <CTransformPath TPath>
TPath ActivePath() noexcept {
    const TBlockFunction Current = Settle<TPath>();
    for (std::size_t I = 0; I < AllPaths<TPath>.size(); ++I)
        if (TTransforms<TPath>::Functions[I] == Current) return AllPaths<TPath>[I];
    return TPath::Portable;
}

template <CTransformPath TPath>
bool SelectPath(TPath Path) noexcept {
    if (!CpuRuns(Path)) return false;
    Active<TPath>.store(FunctionFor(Path), std::memory_order_release);
    return true;
}

template TPathChoice<TMD5Path> ChoiceFromTicks<TMD5Path>(std::span<const std::size_t>,
                                                         std::span<const std::uint64_t>,
                                                         double) noexcept;
template TPathChoice<TSHA1Path> ChoiceFromTicks<TSHA1Path>(std::span<const std::size_t>,
                                                           std::span<const std::uint64_t>,
                                                           double) noexcept;
template bool CpuRuns<TMD5Path>(TMD5Path) noexcept;
template bool CpuRuns<TSHA1Path>(TSHA1Path) noexcept;
template const TPathChoice<TMD5Path>& MeasuredChoice<TMD5Path>() noexcept;
template const TPathChoice<TSHA1Path>& MeasuredChoice<TSHA1Path>() noexcept;
template TMD5Path ActivePath<TMD5Path>() noexcept;
template TSHA1Path ActivePath<TSHA1Path>() noexcept;
template bool SelectPath<TMD5Path>(TMD5Path) noexcept;
template bool SelectPath<TSHA1Path>(TSHA1Path) noexcept;

void MD5Transform(std::uint32_t State[4], const std::uint8_t* Blocks, std::size_t Count) noexcept {
    Active<TMD5Path>.load(std::memory_order_relaxed)(State, Blocks, Count);
}

void SHA1Compress(std::uint32_t Hash[5], const std::uint8_t* Blocks, std::size_t Count) noexcept {
    Active<TSHA1Path>.load(std::memory_order_relaxed)(Hash, Blocks, Count);
}
