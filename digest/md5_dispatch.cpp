// Chooses the MD5 block transform for this CPU, once.

#include "digest/md5_dispatch.h"

#include <atomic>

#include "digest/md5_transform.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

using TTransform = void (*)(std::uint32_t*, const std::uint8_t*, std::size_t) noexcept;

bool DetectAVX512() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned Eax, Ebx, Ecx, Edx;
    // XGETBV itself faults unless OSXSAVE is set, so this test has to come before it.
    if (!__get_cpuid(1, &Eax, &Ebx, &Ecx, &Edx) || (Ecx & bit_OSXSAVE) == 0)
        return false;
    // The system must save the SSE, AVX, opmask and upper ZMM state (XCR0
    // bits 1, 2, 5, 6, 7); otherwise EVEX instructions fault even on XMM.
    unsigned XcrLow, XcrHigh;
    __asm__("xgetbv" : "=a"(XcrLow), "=d"(XcrHigh) : "c"(0));
    // All five bits must be set: with only x87, SSE and AVX state enabled XCR0 is 0x07, and 0x07 &
    // 0xe6 gives 0x06, which is refused.
    if ((XcrLow & 0xe6) != 0xe6)
        return false;
    if (!__get_cpuid_count(7, 0, &Eax, &Ebx, &Ecx, &Edx))
        return false;
    return (Ebx & bit_AVX512F) != 0 && (Ebx & bit_AVX512VL) != 0;
#else
    return false;
#endif
}

TTransform TransformFor(TMD5Path Path) noexcept
{
    return Path == TMD5Path::AVX512 ? &MD5TransformAVX512 : &MD5TransformPortable;
}

std::atomic<TTransform>& Active() noexcept
{
    // Initialised once, by whichever function here calls first, so even an early MD5SelectPath
    // stores over this default and isn't undone by it.
    static std::atomic<TTransform> Transform{
        TransformFor(MD5HasAVX512() ? TMD5Path::AVX512 : TMD5Path::Portable)};
    return Transform;
}

} // namespace

bool MD5HasAVX512() noexcept
{
    static const bool Has = DetectAVX512();
    return Has;
}

TMD5Path MD5ActivePath() noexcept
{
    return Active().load(std::memory_order_relaxed) == &MD5TransformAVX512 ? TMD5Path::AVX512 : TMD5Path::Portable;
}

bool MD5SelectPath(TMD5Path Path) noexcept
{
    // Tested before the store, so the AVX-512 pointer never becomes active on a CPU that can't run
    // it.
    if (Path == TMD5Path::AVX512 && !MD5HasAVX512())
        return false;
    Active().store(TransformFor(Path), std::memory_order_relaxed);
    return true;
}

void MD5Transform(std::uint32_t State[4], const std::uint8_t* Blocks, std::size_t Count) noexcept
{
    // The pointer is loaded once per call, so all Count blocks take one path even if another
    // thread selects a different one meanwhile.
    Active().load(std::memory_order_relaxed)(State, Blocks, Count);
}
