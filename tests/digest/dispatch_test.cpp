// The dispatch, for each engine: it selects only a path the CPU runs, and the
// fast path leaves the very context and digest the portable one does.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "tests/digest/engine_traits.h"

namespace enginetest {
namespace {

template <class FastEngine>
class Dispatch : public ::testing::Test {};

using FastPaths = ::testing::Types<TMD5AVX512Engine, TSHA1ExtensionsEngine>;
TYPED_TEST_SUITE(Dispatch, FastPaths, TEngineNames);

TYPED_TEST(Dispatch, SelectsOnlyWhatTheCpuRuns) {
    using E = TypeParam;
    using TPath = typename E::TPath;
    const TPathGuard Guard;
    EXPECT_TRUE(SelectPath(TPath::Portable));
    EXPECT_EQ(ActivePath<TPath>(), TPath::Portable);
    EXPECT_EQ(SelectPath(E::Path), CpuRuns(E::Path));
    EXPECT_EQ(ActivePath<TPath>(), CpuRuns(E::Path) ? E::Path : TPath::Portable);
}

// Random bytes, random lengths, random splits: the context the fast path
// leaves must be the portable path's, byte for byte, and so must the digest.
TYPED_TEST(Dispatch, FastPathMatchesPortableOnRandomData) {
    using E = TypeParam;
    using TPath = typename E::TPath;
    if (!CpuRuns(E::Path)) GTEST_SKIP() << E::Missing;
    const TPathGuard Guard;
    const TPath Paths[2] = {TPath::Portable, E::Path};
    std::mt19937 Random(E::PathComparisonSeed);
    std::vector<std::uint8_t> Message(5000);
    for (int Round = 0; Round < 200; ++Round) {
        for (auto& B : Message) B = static_cast<std::uint8_t>(Random());
        const auto Length = Random() % Message.size();
        const auto Split = Random() % (Length + 1);
        typename E::TContext Contexts[2];
        typename E::TDigest Digests[2];
        for (int I = 0; I < 2; ++I) {
            SelectPath(Paths[I]);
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
            SelectPath(Paths[I]);
            E::Finalize(Contexts[I], Digests[I]);
        }
        ASSERT_EQ(Hex(Digests[0]), Hex(Digests[1])) << "length " << Length;
    }
}

}  // namespace
}  // namespace enginetest
