#pragma once
// The hash components: TLbMD5 and TLbSHA1 hash a file, a stream, a string or a
// block of memory and keep the digest of the last completed operation, which
// GetDigest copies out. An operation that fails leaves the previous digest.

#include <array>
#include <cstdint>
#include <string>

#include "core/Stream.h"
#include "digest/lbcipher.h"

class TLBBaseComponent : public TLBBase {
public:
    using TLBBase::TLBBase;
};

class TLbHash : public TLBBaseComponent {
public:
    explicit TLbHash(TComponent* AOwner);
    ~TLbHash() override;

    // The digest of BufSize bytes at Buf (below 2^31).
    virtual void HashBuffer(const void* Buf, std::uint32_t BufSize) = 0;
    // The digest of the whole file; the file is closed on every path.
    virtual void HashFile(const std::string& AFileName) = 0;
    // The digest of the stream's bytes from where it stands to its end, read
    // in pieces of at most FBuf's size. The stream is borrowed, left at its end.
    virtual void HashStream(TStream& AStream) = 0;
    // The digest of the string's bytes as held: no terminator, no conversion.
    virtual void HashStringA(const std::string& AStr) = 0;

    void HashString(const std::string& AStr) { HashStringA(AStr); }

protected:
    // Where HashStream reads each piece; means nothing between calls.
    std::array<std::uint8_t, 1024> FBuf{};
};

// What the components need from an engine: its digest and context types and
// its routines. One per algorithm.
template <class Digest, class Context, void (*InitRoutine)(Context&),
          void (*UpdateRoutine)(Context&, const void*, std::int32_t),
          void (*FinalizeRoutine)(Context&, Digest&),
          void (*HashRoutine)(Digest&, const void*, std::int32_t),
          void (*StringHashRoutine)(Digest&, const std::string&)>
struct TEngineRoutines {
    using TDigest = Digest;
    using TContext = Context;
    static void Init(TContext& AContext) { InitRoutine(AContext); }
    static void Update(TContext& AContext, const void* Buf, std::int32_t BufSize) {
        UpdateRoutine(AContext, Buf, BufSize);
    }
    static void Finalize(TContext& AContext, TDigest& ADigest) {
        FinalizeRoutine(AContext, ADigest);
    }
    static void Hash(TDigest& ADigest, const void* Buf, std::int32_t BufSize) {
        HashRoutine(ADigest, Buf, BufSize);
    }
    static void StringHashA(TDigest& ADigest, const std::string& Str) {
        StringHashRoutine(ADigest, Str);
    }
};

using TMD5Engine = TEngineRoutines<TMD5Digest, TMD5Context, InitMD5, UpdateMD5, FinalizeMD5,
                                   HashMD5, StringHashMD5A>;
using TSHA1Engine = TEngineRoutines<TSHA1Digest, TSHA1Context, InitSHA1, UpdateSHA1, FinalizeSHA1,
                                    HashSHA1, StringHashSHA1A>;

// The bodies shared by both components; instantiated in lbclass.cpp for the
// two engines above.
template <class TEngine>
class TLbEngineHash : public TLbHash {
public:
    using TDigest = typename TEngine::TDigest;

    explicit TLbEngineHash(TComponent* AOwner);
    ~TLbEngineHash() override;

    void HashBuffer(const void* Buf, std::uint32_t BufSize) override;
    void HashFile(const std::string& AFileName) override;
    void HashStream(TStream& AStream) override;
    void HashStringA(const std::string& AStr) override;

    void GetDigest(TDigest& Digest) const { Digest = FDigest; }

protected:
    // Written whole, and only by the last step of a completed operation.
    TDigest FDigest{};
};

extern template class TLbEngineHash<TMD5Engine>;
extern template class TLbEngineHash<TSHA1Engine>;

class TLbMD5 : public TLbEngineHash<TMD5Engine> {
public:
    explicit TLbMD5(TComponent* AOwner);
    ~TLbMD5() override;
};

class TLbSHA1 : public TLbEngineHash<TSHA1Engine> {
public:
    explicit TLbSHA1(TComponent* AOwner);
    ~TLbSHA1() override;
};
