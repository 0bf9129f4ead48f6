#pragma once
// One traits struct per engine and path, so that a single typed suite
// (engine_test.cpp) runs over MD5 and SHA-1 on each transform path. Each is
// the engine's routines (TMD5Engine, TSHA1Engine), a view of its context and
// its golden values, and the path to select.
//
// Golden values were computed once with md5sum and sha1sum. "Pattern" bytes
// are byte i = i mod 251, a cycle that never lines up with 64-byte blocks.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "digest/lbclass.h"
#include "digest/paths.h"

namespace enginetest {

inline std::vector<std::uint8_t> Pattern(std::size_t Size) {
    std::vector<std::uint8_t> Bytes(Size);
    for (std::size_t I = 0; I < Size; ++I) Bytes[I] = static_cast<std::uint8_t>(I % 251);
    return Bytes;
}

template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& Digest) {
    static const char Digits[] = "0123456789abcdef";
    std::string Text;
    for (std::uint8_t B : Digest) {
        Text += Digits[B >> 4];
        Text += Digits[B & 15];
    }
    return Text;
}

struct TStandardVector {
    const char* Message;
    int Repeat;  // the message is repeated this many times
    const char* Digest;
};

struct TLengthVector {
    std::size_t Length;  // of Pattern
    const char* Digest;
};

struct TMD5Vectors : TMD5Engine {
    using TEngineDispatch = TMD5Dispatch;
    static constexpr const char* Algorithm = "MD5";
    // Seeds the random messages that the fast path and the portable one hash.
    static constexpr std::uint32_t PathComparisonSeed = 54321;

    // The 88 bytes are Count[0] (low word), Count[1], State[4], Buf[64].
    static std::uint32_t Word(const TContext& C, std::size_t Offset) {
        std::uint32_t W;
        std::memcpy(&W, C.Bytes + Offset, sizeof W);
        return W;
    }
    static std::uint32_t CountLow(const TContext& C) { return Word(C, 0); }
    static std::uint32_t CountHigh(const TContext& C) { return Word(C, 4); }
    static std::span<const std::uint8_t> Waiting(const TContext& C) {
        return {C.Bytes + 24, (CountLow(C) / 8) % 64};
    }

    // RFC 1321 appendix A.5.
    static inline const std::vector<TStandardVector> Standard = {
        {"", 1, "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", 1, "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", 1, "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", 1, "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", 1, "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 1,
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890", 8, "57edf4a22be3c955ac49da2e2107b67a"},
    };

    // Pattern of each length, around the block and read-size edges.
    static inline const std::vector<TLengthVector> Lengths = {
        {0, "d41d8cd98f00b204e9800998ecf8427e"},    {1, "93b885adfe0da089cdf634904fd59f71"},
        {55, "6912ee65fff2d9f9ce2508cddf8bcda0"},   {56, "51fdd1acda72405dfdfa03fcb85896d7"},
        {63, "48a6295221902e8e0938f773a7185e72"},   {64, "b2d3f56bc197fd985d5965079b5e7148"},
        {65, "8bd7053801c768420faf816fadba971c"},   {119, "1c772251899a7ff007400b888d6b2042"},
        {120, "b7ba1efc6022e9ed272f00b8831e26e6"},  {127, "8402b21e7bc7906493bae0dac017f1f9"},
        {128, "37eff01866ba3f538421b30b7cbefcac"},  {1023, "7437d7a881387db7c41cf6930ab5e35d"},
        {1024, "9ee0a0e0c0bc0f1ff29d663d1fdf0743"}, {1025, "3f3789452b88cb32b8cbfbafe715e29a"},
    };

    // The digest of the 1101 digests of Pattern(0) to Pattern(1100), in turn.
    static constexpr const char* EveryLength = "44e740e05a7aa94b47c1584131adf9f8";

    // 2^29 bytes: Pattern(1024) repeated 2^19 times.
    static constexpr const char* Carry29 = "112021756b0f8059fe1b400da5327dac";
};

struct TSHA1Vectors : TSHA1Engine {
    using TEngineDispatch = TSHA1Dispatch;
    static constexpr const char* Algorithm = "SHA1";
    static constexpr std::uint32_t PathComparisonSeed = 12345;

    static std::uint32_t CountLow(const TContext& C) { return C.sdLo; }
    static std::uint32_t CountHigh(const TContext& C) { return C.sdHi; }
    static std::span<const std::uint8_t> Waiting(const TContext& C) { return {C.sdBuf, C.sdIndex}; }

    // FIPS 180-1 appendices A, B and C.
    static inline const std::vector<TStandardVector> Standard = {
        {"", 1, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", 1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"a", 1000000, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };

    static inline const std::vector<TLengthVector> Lengths = {
        {0, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {1, "5ba93c9db0cff93f52b521d7420e43f6eda2784f"},
        {55, "8ae2d46729cfe68ff927af5eec9c7d1b66d65ac2"},
        {56, "636e2ec698dac903498e648bd2f3af641d3c88cb"},
        {63, "6d942da0c4392b123528f2905c713a3ce28364bd"},
        {64, "c6138d514ffa2135bfce0ed0b8fac65669917ec7"},
        {65, "69bd728ad6e13cd76ff19751fde427b00e395746"},
        {119, "41c89d06001bab4ab78736b44efe7ce18ce6ae08"},
        {120, "d3dbd653bd8597b7475321b60a36891278e6a04a"},
        {127, "89d7312a903f65cd2b3e34a975e55dbea9033353"},
        {128, "e6434bc401f98603d7eda504790c98c67385d535"},
        {1023, "1d58257e7e9cecee00473911023732e408e9bee3"},
        {1024, "0ac28084ff74933d05123496dafd3791684d9b53"},
        {1025, "ca9fdc040579afc74c0e6314fee7af12bd5c4284"},
    };

    static constexpr const char* EveryLength = "eebe720fb48165c12c1709d3139af22847377a4b";
    static constexpr const char* Carry29 = "b1610600ceea4faca3c284fd58516efb26ad5e1f";
};

// An engine's vectors on one transform path, a row of its dispatch.
template <class Vectors, std::size_t OnPath>
struct TEngineOnPath : Vectors {
    static constexpr std::size_t Path = OnPath;
    static constexpr const char* PathName = Vectors::TEngineDispatch::PathName(OnPath);
    static std::string Missing() {
        return std::string("this CPU can't run the ") + PathName + " path";
    }
};

// The engines' vectors on every path of their tables from the First on, as
// the types of a typed suite: a new row of digest/paths.h is tested on every
// suite without a line here.
template <class... Engines>
struct TEngineList {
    using Types = ::testing::Types<Engines...>;
};

template <class... Lists>
struct TJoin;
template <class... A>
struct TJoin<TEngineList<A...>> {
    using List = TEngineList<A...>;
};
template <class... A, class... B, class... Rest>
struct TJoin<TEngineList<A...>, TEngineList<B...>, Rest...>
    : TJoin<TEngineList<A..., B...>, Rest...> {};

template <class Vectors, std::size_t First,
          class Rest = std::make_index_sequence<Vectors::TEngineDispatch::PathCount - First>>
struct TPathsOf;
template <class Vectors, std::size_t First, std::size_t... I>
struct TPathsOf<Vectors, First, std::index_sequence<I...>> {
    using List = TEngineList<TEngineOnPath<Vectors, First + I>...>;
};

template <std::size_t First, class... Vectors>
using TPathsFrom = typename TJoin<typename TPathsOf<Vectors, First>::List...>::List::Types;

template <class... Vectors>
using TEveryPath = TPathsFrom<0, Vectors...>;

// Every path but the portable one.
template <class... Vectors>
using TFastPaths = TPathsFrom<1, Vectors...>;

// Names each typed test after its engine and path, e.g. MD5Avx512.
struct TEngineNames {
    template <class Engine>
    static std::string GetName(int) {
        std::string Path = Engine::PathName;
        Path[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Path[0])));
        return Engine::Algorithm + Path;
    }
};

// Puts back, when it goes, the MD5 and SHA-1 paths that were active when it
// came.
class TPathGuard {
public:
    TPathGuard() = default;
    TPathGuard(const TPathGuard&) = delete;
    TPathGuard& operator=(const TPathGuard&) = delete;
    ~TPathGuard() {
        TMD5Dispatch::SelectPath(FSavedMD5);
        TSHA1Dispatch::SelectPath(FSavedSHA1);
    }

private:
    std::size_t FSavedMD5 = TMD5Dispatch::ActivePath();
    std::size_t FSavedSHA1 = TSHA1Dispatch::ActivePath();
};

// Selects the engine's path for one test, skipping the test when the CPU
// can't run it.
template <class Engine>
class TEngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Engine::TEngineDispatch::SelectPath(Engine::Path)) GTEST_SKIP() << Engine::Missing();
    }

private:
    TPathGuard FPathGuard;
};

}  // namespace enginetest
