// Asks the CPU once what it can run: on x86 through cpuid and xgetbv; on
// arm64 the system, which reads the CPU's ID registers, through the
// auxiliary vector's hardware capabilities.

#include "digest/cpu.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#if defined(__aarch64__)
#include <asm/hwcap.h>
#include <sys/auxv.h>
#endif

namespace {

struct TCpuFeatures {
    bool AVX512 = false;         // F and VL, their state saved by the system
    bool SHAExtensions = false;  // with SSSE3 and SSE4.1
    bool ARMv8SHA1 = false;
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
#if defined(__aarch64__)
    Features.ARMv8SHA1 = (::getauxval(AT_HWCAP) & HWCAP_SHA1) != 0;
#endif
    return Features;
}

const TCpuFeatures& Cpu() noexcept {
    static const TCpuFeatures Features = ProbeCpu();
    return Features;
}

}  // namespace

bool CpuRunsAVX512() noexcept {
    return Cpu().AVX512;
}

bool CpuRunsSHAExtensions() noexcept {
    return Cpu().SHAExtensions;
}

bool CpuRunsARMv8SHA1() noexcept {
    return Cpu().ARMv8SHA1;
}
