// Throughput of the MD5 and SHA-1 engines: one call over 1 MiB, and the same
// MiB fed in 1024-byte pieces the way the hash components read files. Each
// engine is measured on every path this CPU can run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "digest/lbcipher.h"
#include "digest/md5_dispatch.h"
#include "digest/sha1_dispatch.h"

namespace {

constexpr std::int32_t MessageSize = 1 << 20;
constexpr std::int32_t PieceSize = 1024;

const std::vector<std::uint8_t>& Message()
{
    static const std::vector<std::uint8_t> Bytes = [] {
        std::vector<std::uint8_t> B(MessageSize);
        for (std::size_t I = 0; I < B.size(); ++I)
            B[I] = static_cast<std::uint8_t>(I * 131 + 7);
        return B;
    }();
    return Bytes;
}

template <TMD5Path Path>
struct TMD5 {
    using Context = TMD5Context;
    using Digest = TMD5Digest;
    static constexpr const char* Missing = "this CPU has no AVX-512";
    static bool Prepare() { return MD5SelectPath(Path); }
    static void Hash(Digest& D, const void* P, std::int32_t N) { HashMD5(D, P, N); }
    static void Init(Context& C) { InitMD5(C); }
    static void Update(Context& C, const void* P, std::int32_t N) { UpdateMD5(C, P, N); }
    static void Finalize(Context& C, Digest& D) { FinalizeMD5(C, D); }
};

template <TSHA1Path Path>
struct TSHA1 {
    using Context = TSHA1Context;
    using Digest = TSHA1Digest;
    static constexpr const char* Missing = "this CPU has no SHA extensions";
    static bool Prepare() { return SHA1SelectPath(Path); }
    static void Hash(Digest& D, const void* P, std::int32_t N) { HashSHA1(D, P, N); }
    static void Init(Context& C) { InitSHA1(C); }
    static void Update(Context& C, const void* P, std::int32_t N) { UpdateSHA1(C, P, N); }
    static void Finalize(Context& C, Digest& D) { FinalizeSHA1(C, D); }
};

template <class Engine>
void OneShot(benchmark::State& State)
{
    if (!Engine::Prepare()) {
        State.SkipWithError(Engine::Missing);
        return;
    }
    const auto& M = Message();
    typename Engine::Digest D;
    for (auto _ : State) {
        Engine::Hash(D, M.data(), MessageSize);
        benchmark::DoNotOptimize(D);
    }
    State.SetBytesProcessed(State.iterations() * MessageSize);
}

template <class Engine>
void Pieces(benchmark::State& State)
{
    if (!Engine::Prepare()) {
        State.SkipWithError(Engine::Missing);
        return;
    }
    const auto& M = Message();
    typename Engine::Digest D;
    for (auto _ : State) {
        typename Engine::Context C{};
        Engine::Init(C);
        for (std::int32_t Offset = 0; Offset < MessageSize; Offset += PieceSize)
            Engine::Update(C, M.data() + Offset, PieceSize);
        Engine::Finalize(C, D);
        benchmark::DoNotOptimize(D);
    }
    State.SetBytesProcessed(State.iterations() * MessageSize);
}

using TMD5Fast = TMD5<TMD5Path::AVX512>;
using TMD5Portable = TMD5<TMD5Path::Portable>;
using TSHA1Fast = TSHA1<TSHA1Path::Extensions>;
using TSHA1Portable = TSHA1<TSHA1Path::Portable>;

BENCHMARK(OneShot<TMD5Fast>)->Name("MD5AVX512/OneShot1MiB");
BENCHMARK(Pieces<TMD5Fast>)->Name("MD5AVX512/Pieces1024");
BENCHMARK(OneShot<TMD5Portable>)->Name("MD5Portable/OneShot1MiB");
BENCHMARK(Pieces<TMD5Portable>)->Name("MD5Portable/Pieces1024");
BENCHMARK(OneShot<TSHA1Fast>)->Name("SHA1Extensions/OneShot1MiB");
BENCHMARK(Pieces<TSHA1Fast>)->Name("SHA1Extensions/Pieces1024");
BENCHMARK(OneShot<TSHA1Portable>)->Name("SHA1Portable/OneShot1MiB");
BENCHMARK(Pieces<TSHA1Portable>)->Name("SHA1Portable/Pieces1024");

} // namespace

BENCHMARK_MAIN();
