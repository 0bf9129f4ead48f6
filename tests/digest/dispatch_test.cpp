// The dispatch, for each engine: it selects only a path the CPU runs, the
// fast path leaves the very context and digest the portable one does, and the
// first use keeps the path that its timing found fastest. The timing itself is
// tested on a clock that the test drives, never on the real one.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "tests/digest/engine_traits.h"

namespace enginetest {
namespace {

template <class FastEngine>
class Dispatch : public ::testing::Test {};

using FastPaths = TFastPaths<TMD5Vectors, TSHA1Vectors>;
TYPED_TEST_SUITE(Dispatch, FastPaths, TEngineNames);

TYPED_TEST(Dispatch, SelectsOnlyWhatTheCpuRuns) {
    using E = TypeParam;
    using D = typename E::TEngineDispatch;
    const TPathGuard Guard;
    EXPECT_TRUE(D::SelectPath(D::Portable));
    EXPECT_EQ(D::ActivePath(), D::Portable);
    EXPECT_EQ(D::SelectPath(E::Path), D::CpuRuns(E::Path));
    EXPECT_EQ(D::ActivePath(), D::CpuRuns(E::Path) ? E::Path : D::Portable);
}

// Each row is found by its name, which no other row has; the benchmarks
// select paths so.
TYPED_TEST(Dispatch, FindsEachPathByItsName) {
    using D = typename TypeParam::TEngineDispatch;
    for (std::size_t I = 0; I < D::PathCount; ++I) EXPECT_EQ(D::PathNamed(D::PathName(I)), I);
    for (const char* Name : {"", "Portable", "portable ", "avx", "sha"})
        EXPECT_EQ(D::PathNamed(Name), std::nullopt) << '"' << Name << '"';
}

// Random bytes, random lengths, random splits: the context the fast path
// leaves must be the portable path's, byte for byte, and so must the digest.
TYPED_TEST(Dispatch, FastPathMatchesPortableOnRandomData) {
    using E = TypeParam;
    using D = typename E::TEngineDispatch;
    if (!D::CpuRuns(E::Path)) GTEST_SKIP() << E::Missing();
    const TPathGuard Guard;
    const std::size_t Paths[2] = {D::Portable, E::Path};
    std::mt19937 Random(E::PathComparisonSeed);
    std::vector<std::uint8_t> Message(5000);
    for (int Round = 0; Round < 200; ++Round) {
        for (auto& B : Message) B = static_cast<std::uint8_t>(Random());
        const auto Length = Random() % Message.size();
        const auto Split = Random() % (Length + 1);
        typename E::TContext Contexts[2];
        typename E::TDigest Digests[2];
        for (int I = 0; I < 2; ++I) {
            D::SelectPath(Paths[I]);
            // MD5's Init leaves its block buffer as it finds it; both
            // contexts start from the same bytes.
            std::memset(&Contexts[I], 0, sizeof Contexts[I]);
            E::Init(Contexts[I]);
            E::Update(Contexts[I], Message.data(), static_cast<std::int32_t>(Split));
            E::Update(Contexts[I], Message.data() + Split,
                      static_cast<std::int32_t>(Length - Split));
        }
        ASSERT_EQ(std::memcmp(&Contexts[0], &Contexts[1], sizeof Contexts[0]), 0)
            << "length " << Length << " split at " << Split;
        for (int I = 0; I < 2; ++I) {
            D::SelectPath(Paths[I]);
            E::Finalize(Contexts[I], Digests[I]);
        }
        ASSERT_EQ(Hex(Digests[0]), Hex(Digests[1])) << "length " << Length;
    }
}

// An index past the table is no path the CPU runs, and selecting it changes
// nothing.
TYPED_TEST(Dispatch, RefusesAnIndexPastTheTable) {
    using D = typename TypeParam::TEngineDispatch;
    const TPathGuard Guard;
    ASSERT_TRUE(D::SelectPath(D::Portable));
    for (const std::size_t Unknown : {D::PathCount, D::PathCount + 1, std::size_t{255}, SIZE_MAX}) {
        EXPECT_FALSE(D::CpuRuns(Unknown)) << Unknown;
        EXPECT_FALSE(D::SelectPath(Unknown)) << Unknown;
        EXPECT_EQ(D::ActivePath(), D::Portable) << Unknown;
    }
}

// The measured choice is a path the CPU runs, and every path that was timed
// (with the steady clock's nanoseconds) has a speed; with only the portable
// path there is nothing to time. Which one wins is the timing's matter,
// tested below on ticks whose winner is known.
TYPED_TEST(Dispatch, MeasuredChoiceIsATimedPath) {
    using D = typename TypeParam::TEngineDispatch;
    const auto& Choice = D::MeasuredChoice();
    ASSERT_TRUE(D::CpuRuns(Choice.Chosen));
    std::size_t Runnable = 0;
    for (std::size_t I = 0; I < D::PathCount; ++I) Runnable += D::CpuRuns(I) ? 1 : 0;
    for (std::size_t I = 0; I < D::PathCount; ++I) {
        const bool Timed = Runnable > 1 && D::CpuRuns(I);
        EXPECT_EQ(Choice.BytesPerSecond[I] > 0, Timed) << D::PathName(I);
    }
    if (Runnable == 1) {
        EXPECT_EQ(Choice.Chosen, D::Portable);
    }
}

// The choice from the best samples, on ticks whose winner is known: the
// fewest ticks win, the first on a tie; a speed is the timed bytes over the
// ticks; a sample of no tick (a clock too coarse for the blocks) has no speed
// rather than an endless one.
TEST(ChoiceFromTicks, ChoosesTheFewestTicksAndGivesEachSpeed) {
    constexpr double Bytes = TimingBlocks * 64;
    constexpr std::size_t Portable = TMD5Dispatch::Portable;
    constexpr std::size_t AVX512 = TMD5Dispatch::PathNamed("avx512").value();
    struct TCase {
        const char* Name;
        std::vector<std::size_t> Timed;
        std::vector<std::uint64_t> Ticks;
        std::size_t Chosen;
        std::array<double, TMD5Dispatch::PathCount> Speed;
    };
    const std::vector<TCase> Cases{
        {"fast path faster", {Portable, AVX512}, {400, 100}, AVX512, {Bytes / 400, Bytes / 100}},
        {"portable faster", {Portable, AVX512}, {100, 400}, Portable, {Bytes / 100, Bytes / 400}},
        {"tie", {Portable, AVX512}, {250, 250}, Portable, {Bytes / 250, Bytes / 250}},
        {"timed in the other order",
         {AVX512, Portable},
         {100, 400},
         AVX512,
         {Bytes / 400, Bytes / 100}},
        {"coarse clock, both 0", {Portable, AVX512}, {0, 0}, Portable, {0, 0}},
        {"coarse clock, one 0", {Portable, AVX512}, {1, 0}, AVX512, {Bytes, 0}},
        {"nothing timed", {}, {}, Portable, {0, 0}},
        {"a place that names no path", {Portable, 5}, {300, 1}, Portable, {Bytes / 300, 0}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const auto Choice = TMD5Dispatch::ChoiceFromTicks(Case.Timed, Case.Ticks, 1.0);
        EXPECT_EQ(Choice.Chosen, Case.Chosen);
        EXPECT_EQ(Choice.BytesPerSecond, Case.Speed);
    }
    // Ticks of a nanosecond clock.
    constexpr std::size_t Extensions = TSHA1Dispatch::PathNamed("extensions").value();
    const std::vector<std::size_t> Both{TSHA1Dispatch::Portable, Extensions};
    const std::vector<std::uint64_t> Ticks{4096, 2048};
    const auto Choice = TSHA1Dispatch::ChoiceFromTicks(Both, Ticks, 1e9);
    EXPECT_EQ(Choice.Chosen, Extensions);
    EXPECT_DOUBLE_EQ(Choice.BytesPerSecond[0], Bytes * 1e9 / 4096);
    EXPECT_DOUBLE_EQ(Choice.BytesPerSecond[1], Bytes * 1e9 / 2048);
}

// In a new process, where no path has been used or selected, threads that
// start hashing at the same moment all get the right digests, and the path
// left in use is the measured choice.
TEST(DispatchFirstUse, ThreadsAtOnceSettleOnTheMeasuredChoice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, not a fork
    EXPECT_EXIT(
        {
            const auto Message = Pattern(TMD5Vectors::Lengths.back().Length);
            const auto Size = static_cast<std::int32_t>(Message.size());
            bool Right[8];
            std::vector<std::thread> Threads;
            for (bool& R : Right)
                Threads.emplace_back([&Message, Size, &R] {
                    TMD5Digest MD5;
                    TSHA1Digest SHA1;
                    TMD5Vectors::Hash(MD5, Message.data(), Size);
                    TSHA1Vectors::Hash(SHA1, Message.data(), Size);
                    R = Hex(MD5) == TMD5Vectors::Lengths.back().Digest &&
                        Hex(SHA1) == TSHA1Vectors::Lengths.back().Digest;
                });
            for (auto& T : Threads) T.join();
            bool AllRight = true;
            for (bool R : Right) AllRight = AllRight && R;
            const bool Settled =
                TMD5Dispatch::ActivePath() == TMD5Dispatch::MeasuredChoice().Chosen &&
                TSHA1Dispatch::ActivePath() == TSHA1Dispatch::MeasuredChoice().Chosen;
            std::fprintf(stderr, "digests %s, paths %s\n", AllRight ? "right" : "WRONG",
                         Settled ? "settled" : "NOT SETTLED");
            std::exit(AllRight && Settled ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "digests right, paths settled");
}

// TimeTransforms on a made-up machine: fake transforms that move a fake clock
// forward by their price, plus whatever the machine's load adds to that call.
struct TFakeMachine {
    std::uint64_t Now = 0;
    int Calls = 0;
    int TotalCalls = 0;
    std::vector<std::uint64_t> Prices;
    std::uint64_t (*Surcharge)(int Call, int TotalCalls, std::uint64_t Price) = nullptr;
};
TFakeMachine Machine;

std::uint64_t FakeClock() noexcept {
    return Machine.Now;
}

template <std::size_t I>
void FakeTransform(std::uint32_t*, const std::uint8_t*, std::size_t) noexcept {
    const std::uint64_t Price = Machine.Prices[I];
    Machine.Now += Price + Machine.Surcharge(Machine.Calls++, Machine.TotalCalls, Price);
}

struct TLoad {
    const char* Name;
    std::uint64_t (*Surcharge)(int Call, int TotalCalls, std::uint64_t Price);
};

// Each load defeats a simpler way of timing: busy halves defeat timing one
// transform after the other, and an interruption of every other call defeats
// a fixed order within the rounds, which would put every interruption on the
// same transform.
const TLoad Loads[] = {
    {"quiet", [](int, int, std::uint64_t) -> std::uint64_t { return 0; }},
    {"busy first half",
     [](int Call, int Total, std::uint64_t Price) { return Call < Total / 2 ? 2 * Price : 0; }},
    {"busy second half",
     [](int Call, int Total, std::uint64_t Price) { return Call >= Total / 2 ? 2 * Price : 0; }},
    {"every other call interrupted",
     [](int Call, int, std::uint64_t) -> std::uint64_t { return Call % 2 == 1 ? 1000 : 0; }},
};

TEST(TimeTransforms, KeepsTheCheapestWhateverTheLoad) {
    const TBlockFunction Fakes[] = {&FakeTransform<0>, &FakeTransform<1>, &FakeTransform<2>};
    const std::vector<std::vector<std::uint64_t>> PriceLists = {
        {40, 50}, {50, 40}, {70, 30, 50}, {30, 70, 50}, {50, 70, 30}};
    for (const auto& Load : Loads)
        for (const auto& Prices : PriceLists) {
            SCOPED_TRACE(std::string(Load.Name) + ", " + std::to_string(Prices.size()) +
                         " transforms, first price " + std::to_string(Prices[0]));
            Machine = {};
            Machine.Prices = Prices;
            Machine.Surcharge = Load.Surcharge;
            // One call each that is not timed, then the rounds.
            Machine.TotalCalls = static_cast<int>(Prices.size()) * (TimingRounds + 1);
            std::vector<std::uint64_t> Best(Prices.size());
            const auto Fastest = TimeTransforms({Fakes, Prices.size()}, &FakeClock, Best);
            EXPECT_EQ(Prices[Fastest], *std::min_element(Prices.begin(), Prices.end()));
            EXPECT_EQ(Best, Prices) << "each transform's undisturbed price";
            EXPECT_EQ(Machine.Calls, Machine.TotalCalls);
        }
}

TEST(TimeTransforms, KeepsTheFirstOnATie) {
    const TBlockFunction Fakes[] = {&FakeTransform<0>, &FakeTransform<1>};
    Machine = {};
    Machine.Prices = {40, 40};
    Machine.Surcharge = Loads[0].Surcharge;
    std::uint64_t Best[2];
    EXPECT_EQ(TimeTransforms(Fakes, &FakeClock, Best), 0u);
}

}  // namespace
}  // namespace enginetest
