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
struct TMD5Engine {
    using TDigest = TMD5Digest;
    using TContext = TMD5Context;
    static void Init(TContext& Context) { InitMD5(Context); }
    static void Update(TContext& Context, const void* Buf, std::int32_t BufSize) {
        UpdateMD5(Context, Buf, BufSize);
    }
    static void Finalize(TContext& Context, TDigest& Digest) { FinalizeMD5(Context, Digest); }
    static void Hash(TDigest& Digest, const void* Buf, std::int32_t BufSize) {
        HashMD5(Digest, Buf, BufSize);
    }
    static void StringHashA(TDigest& Digest, const std::string& Str) {
        StringHashMD5A(Digest, Str);
    }
};

struct TSHA1Engine {
    using TDigest = TSHA1Digest;
    using TContext = TSHA1Context;
    static void Init(TContext& Context) { InitSHA1(Context); }
    static void Update(TContext& Context, const void* Buf, std::int32_t BufSize) {
        UpdateSHA1(Context, Buf, BufSize);
    }
    static void Finalize(TContext& Context, TDigest& Digest) { FinalizeSHA1(Context, Digest); }
    static void Hash(TDigest& Digest, const void* Buf, std::int32_t BufSize) {
        HashSHA1(Digest, Buf, BufSize);
    }
    static void StringHashA(TDigest& Digest, const std::string& Str) {
        StringHashSHA1A(Digest, Str);
    }
};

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
