// Chooses the SHA-1 compression for this CPU, once.

#include "digest/sha1_dispatch.h"

#include <atomic>

#include "digest/sha1_transform.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

using TCompress = void (*)(std::uint32_t*, const std::uint8_t*, std::size_t) noexcept;

bool DetectExtensions() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned Eax, Ebx, Ecx, Edx;
    if (!__get_cpuid(1, &Eax, &Ebx, &Ecx, &Edx))
        return false;
    // Both flags are taken here because the leaf 7 query below overwrites Ecx.
    const bool Ssse3 = (Ecx & bit_SSSE3) != 0;
    const bool Sse41 = (Ecx & bit_SSE4_1) != 0;
    if (!__get_cpuid_count(7, 0, &Eax, &Ebx, &Ecx, &Edx))
        return false;
    const bool Sha = (Ebx & bit_SHA) != 0;
    return Ssse3 && Sse41 && Sha;
#else
    return false;
#endif
}

TCompress CompressFor(TSHA1Path Path) noexcept
{
    return Path == TSHA1Path::Extensions ? &SHA1CompressExtensions : &SHA1CompressPortable;
}

// Holds the only record of the chosen path. Relaxed order suffices for its loads and stores, as
// the pointer publishes no other data.
std::atomic<TCompress>& Active() noexcept
{
    static std::atomic<TCompress> Compress{
        CompressFor(SHA1HasExtensions() ? TSHA1Path::Extensions : TSHA1Path::Portable)};
    return Compress;
}

} // namespace

// CPUID is queried on the first call only; initialisation of a local static is thread-safe, and
// later calls return the stored answer.
bool SHA1HasExtensions() noexcept
{
    static const bool Has = DetectExtensions();
    return Has;
}

TSHA1Path SHA1ActivePath() noexcept
{
    // The path is derived from the active pointer, so the two can't disagree.
    return Active().load(std::memory_order_relaxed) == &SHA1CompressExtensions ? TSHA1Path::Extensions
                                                                                : TSHA1Path::Portable;
}

bool SHA1SelectPath(TSHA1Path Path) noexcept
{
    // Only Extensions can be refused; Portable is accepted on every CPU.
    if (Path == TSHA1Path::Extensions && !SHA1HasExtensions())
        return false;
    Active().store(CompressFor(Path), std::memory_order_relaxed);
    return true;
}

void SHA1Compress(std::uint32_t Hash[5], const std::uint8_t* Blocks, std::size_t Count) noexcept
{
    // A path selected during this call takes effect from the next call.
    Active().load(std::memory_order_relaxed)(Hash, Blocks, Count);
}
