// Asks the CPU once what it can run, and holds each engine's transform in an
// atomic pointer that Update loads once per call.

#include "digest/dispatch.h"

#include <atomic>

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

using TBlockFunction = void (*)(std::uint32_t*, const std::uint8_t*, std::size_t) noexcept;

// Each engine's fast path, what it needs of the CPU and its two transforms.
template <CTransformPath TPath>
struct TTransforms;

template <>
struct TTransforms<TMD5Path> {
    static constexpr TMD5Path FastPath = TMD5Path::AVX512;
    static bool CpuRunsFast() noexcept { return Cpu().AVX512; }
    static constexpr TBlockFunction Fast = &MD5TransformAVX512;
    static constexpr TBlockFunction Portable = &MD5TransformPortable;
};

template <>
struct TTransforms<TSHA1Path> {
    static constexpr TSHA1Path FastPath = TSHA1Path::Extensions;
    static bool CpuRunsFast() noexcept { return Cpu().SHAExtensions; }
    static constexpr TBlockFunction Fast = &SHA1CompressExtensions;
    static constexpr TBlockFunction Portable = &SHA1CompressPortable;
};

template <CTransformPath TPath>
TBlockFunction FunctionFor(TPath Path) noexcept {
    using T = TTransforms<TPath>;
    return Path == T::FastPath ? T::Fast : T::Portable;
}

// The engine's transform in use, set on first use (not at static
// initialisation, which may come after another file's first digest).
template <CTransformPath TPath>
std::atomic<TBlockFunction>& Active() noexcept {
    using T = TTransforms<TPath>;
    static std::atomic<TBlockFunction> Function{
        FunctionFor(T::CpuRunsFast() ? T::FastPath : TPath::Portable)};
    return Function;
}

}  // namespace

template <CTransformPath TPath>
bool CpuRuns(TPath Path) noexcept {
    return Path == TPath::Portable || TTransforms<TPath>::CpuRunsFast();
}

template <CTransformPath TPath>
TPath ActivePath() noexcept {
    using T = TTransforms<TPath>;
    return Active<TPath>().load(std::memory_order_relaxed) == T::Fast ? T::FastPath
                                                                      : TPath::Portable;
}

template <CTransformPath TPath>
bool SelectPath(TPath Path) noexcept {
    if (!CpuRuns(Path)) return false;
    Active<TPath>().store(FunctionFor(Path), std::memory_order_relaxed);
    return true;
}

template bool CpuRuns<TMD5Path>(TMD5Path) noexcept;
template bool CpuRuns<TSHA1Path>(TSHA1Path) noexcept;
template TMD5Path ActivePath<TMD5Path>() noexcept;
template TSHA1Path ActivePath<TSHA1Path>() noexcept;
template bool SelectPath<TMD5Path>(TMD5Path) noexcept;
template bool SelectPath<TSHA1Path>(TSHA1Path) noexcept;

void MD5Transform(std::uint32_t State[4], const std::uint8_t* Blocks, std::size_t Count) noexcept {
    Active<TMD5Path>().load(std::memory_order_relaxed)(State, Blocks, Count);
}

void SHA1Compress(std::uint32_t Hash[5], const std::uint8_t* Blocks, std::size_t Count) noexcept {
    Active<TSHA1Path>().load(std::memory_order_relaxed)(Hash, Blocks, Count);
}
