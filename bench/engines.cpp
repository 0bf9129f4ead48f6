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
#include "digest/lbclass.h"
#include "digest/paths.h"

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
template <class Engine, class TEngineDispatch, bool InPieces>
void HashMessage(benchmark::State& State, std::size_t Path) {
    if (!TEngineDispatch::SelectPath(Path)) {
        State.SkipWithError("this CPU can't run this path");
        return;
    }
    if (TEngineDispatch::MeasuredChoice().Chosen == Path) State.SetLabel("chosen");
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

// Both measurements of one engine on each of its paths, as
// ALGORITHM/PATH/OneShot1MiB and ALGORITHM/PATH/Pieces1024.
template <class Engine, class TEngineDispatch>
void Register(const std::string& Algorithm) {
    for (std::size_t Path = 0; Path < TEngineDispatch::PathCount; ++Path) {
        const std::string Name = Algorithm + "/" + TEngineDispatch::PathName(Path);
        benchmark::RegisterBenchmark((Name + "/OneShot1MiB").c_str(),
                                     HashMessage<Engine, TEngineDispatch, false>, Path);
        benchmark::RegisterBenchmark((Name + "/Pieces1024").c_str(),
                                     HashMessage<Engine, TEngineDispatch, true>, Path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Before any benchmark selects a path, as in any other process.
    std::printf("MD5 path: %s\nSHA1 path: %s\n", ChoiceText<TMD5Dispatch>().c_str(),
                ChoiceText<TSHA1Dispatch>().c_str());
    std::fflush(stdout);

    Register<TMD5Engine, TMD5Dispatch>("MD5");
    Register<TSHA1Engine, TSHA1Dispatch>("SHA1");

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
