/*
 * Computes digests through the engine given as template argument. Memory and strings go to its
 * one-shot routines in a single call, while a file is opened as a stream and absorbed piece by
 * piece. Each way ends by writing FDigest, which holds until another operation completes.
 */
#include "digest/lbclass.h"

#include "core/FileStream.h"

TLbHash::TLbHash(TComponent* AOwner) : TLBBaseComponent(AOwner) {}
TLbHash::~TLbHash() = default;

template <class TEngine>
TLbEngineHash<TEngine>::TLbEngineHash(TComponent* AOwner) : TLbHash(AOwner) {}

template <class TEngine>
TLbEngineHash<TEngine>::~TLbEngineHash() = default;

template <class TEngine>
void TLbEngineHash<TEngine>::HashBuffer(const void* Buf, std::uint32_t BufSize) {
    TEngine::Hash(FDigest, Buf, static_cast<std::int32_t>(BufSize));
}

template <class TEngine>
void TLbEngineHash<TEngine>::HashFile(const std::string& AFileName) {
    TFileStream Stream(AFileName, fmOpenRead | fmShareDenyNone);
    // Virtual, so that a class with its own HashStream changes HashFile too.
    HashStream(Stream);
}

template <class TEngine>
void TLbEngineHash<TEngine>::HashStream(TStream& AStream) {
    // The running state stays local until the end, so a Read that raises
    // leaves FDigest as it was.
    typename TEngine::TContext Context{};
    TEngine::Init(Context);
    constexpr auto PieceSize = static_cast<std::int32_t>(std::tuple_size_v<decltype(FBuf)>);
    std::int32_t N = AStream.Read(FBuf.data(), PieceSize);
    // A short piece doesn't end the loop, only a count of zero or less: 2500 bytes may come as
    // 1024, 1024 and 452, then 0.
    while (N > 0) {
        TEngine::Update(Context, FBuf.data(), N);
        N = AStream.Read(FBuf.data(), PieceSize);
    }
    TEngine::Finalize(Context, FDigest);
}

template <class TEngine>
void TLbEngineHash<TEngine>::HashStringA(const std::string& AStr) {
    TEngine::StringHashA(FDigest, AStr);
}

// The member bodies are defined only in this file, so a further engine needs its own line here.
template class TLbEngineHash<TMD5Engine>;
template class TLbEngineHash<TSHA1Engine>;

TLbMD5::TLbMD5(TComponent* AOwner) : TLbEngineHash(AOwner) {}
TLbMD5::~TLbMD5() = default;

TLbSHA1::TLbSHA1(TComponent* AOwner) : TLbEngineHash(AOwner) {}
TLbSHA1::~TLbSHA1() = default;
