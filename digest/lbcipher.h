#pragma once
// MD5 (RFC 1321) and SHA-1 (FIPS 180-1) engines: plain routines over a
// caller-owned context, called as Init, Update any number of times, Finalize.
// They allocate nothing, raise nothing and check nothing; byte counts are
// signed 32-bit and a count of zero or less absorbs no bytes.

#include <array>
#include <cstdint>
#include <string>

#include "core/Component.h"

using TMD5Digest = std::array<std::uint8_t, 16>;
using TSHA1Digest = std::array<std::uint8_t, 20>;

// Opaque to callers; the MD5 routines lay it out as bit count (low word,
// high word), the four chaining values and the 64-byte block being filled.
struct TMD5Context {
    alignas(4) std::uint8_t Bytes[88];
};
static_assert(sizeof(TMD5Context) == 88);

struct TSHA1Context {
    std::uint32_t sdHi;       // high word of the message length in bits
    std::uint32_t sdLo;       // low word of the message length in bits
    std::uint32_t sdIndex;    // bytes waiting in sdBuf, 0 to 63 between calls
    std::uint32_t sdHash[5];  // H0 to H4
    std::uint8_t sdBuf[64];   // the block being filled; zero from sdIndex on
};

void InitMD5(TMD5Context& Context);
void UpdateMD5(TMD5Context& Context, const void* Buf, std::int32_t BufSize);
void FinalizeMD5(TMD5Context& Context, TMD5Digest& Digest);
void HashMD5(TMD5Digest& Digest, const void* Buf, std::int32_t BufSize);
void StringHashMD5A(TMD5Digest& Digest, const std::string& Str);

void InitSHA1(TSHA1Context& Context);
void UpdateSHA1(TSHA1Context& Context, const void* Buf, std::int32_t BufSize);
void FinalizeSHA1(TSHA1Context& Context, TSHA1Digest& Digest);
void HashSHA1(TSHA1Digest& Digest, const void* Buf, std::int32_t BufSize);
void StringHashSHA1A(TSHA1Digest& Digest, const std::string& Str);

// The empty base class of the digest components.
class TLBBase : public TComponent {
public:
    using TComponent::TComponent;
};
