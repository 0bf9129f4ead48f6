// Throughput of the MD5 and SHA-1 engines: one call over 1 MiB, and the same
// MiB fed in 1024-byte pieces the way the hash components read files. Each
// engine is measured on every path this CPU can run; the path that the
// engine's own first-use timing chose is printed first, with that timing's
// figures, and its benchmarks are labelled "chosen".

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/choice.h"
#include "digest/dispatch.h"
#include "digest/lbclass.h"

namespace {

constexpr std::int32_t MessageSize = 1 << 20;
constexpr std::int32_t PieceSize = 1024;

const std::vector<std::uint8_t>& Message() {
    static const std::vector<std::uint8_t> Bytes = [] {
        std::vector<std::uint8_t> B(MessageSize);
        for (std::size_t I = 0; I < B.size(); ++I) B[I] = static_cast<std::uint8_t>(I * 131 + 7);
        return B;
    }();
    return Bytes;
}

// Hashes the message once an iteration on the given path of the engine
// (TMD5Engine or TSHA1Engine): in one call, or in pieces of PieceSize.
template <class Engine, CTransformPath auto Path, bool InPieces>
void HashMessage(benchmark::State& State) {
    if (!SelectPath(Path)) {
        State.SkipWithError("this CPU can't run this path");
        return;
    }
    if (MeasuredChoice<decltype(Path)>().Chosen == Path) State.SetLabel("chosen");
    const auto& M = Message();
    typename Engine::TDigest D;
    for (auto _ : State) {
        if constexpr (InPieces) {
            typename Engine::TContext C{};
            Engine::Init(C);
            for (std::int32_t Offset = 0; Offset < MessageSize; Offset += PieceSize)
                Engine::Update(C, M.data() + Offset, PieceSize);
            Engine::Finalize(C, D);
        } else {
            Engine::Hash(D, M.data(), MessageSize);
        }
        benchmark::DoNotOptimize(D);
    }
    State.SetBytesProcessed(State.iterations() * MessageSize);
}

// Both measurements of one engine on one path, as NAME/OneShot1MiB and
// NAME/Pieces1024.
template <class Engine, CTransformPath auto Path>
void Register(const std::string& Name) {
    benchmark::RegisterBenchmark((Name + "/OneShot1MiB").c_str(), HashMessage<Engine, Path, false>);
    benchmark::RegisterBenchmark((Name + "/Pieces1024").c_str(), HashMessage<Engine, Path, true>);
}

}  // namespace

int main(int argc, char** argv) {
    // Before any benchmark selects a path, as in any other process.
    std::printf("MD5 path: %s\nSHA1 path: %s\n", ChoiceText<TMD5Path>().c_str(),
                ChoiceText<TSHA1Path>().c_str());
    std::fflush(stdout);

    Register<TMD5Engine, TMD5Path::AVX512>("MD5AVX512");
    Register<TMD5Engine, TMD5Path::Portable>("MD5Portable");
    Register<TSHA1Engine, TSHA1Path::Extensions>("SHA1Extensions");
    Register<TSHA1Engine, TSHA1Path::Portable>("SHA1Portable");

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
