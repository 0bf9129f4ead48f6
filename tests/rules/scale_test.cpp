// The scale's arithmetic: MulDiv's rounding, and one design stored at two
// resolutions giving the same window at every resolution.

#include <gtest/gtest.h>

#include <vector>

#include "widgets/Scale.h"

namespace {

// Rounding as MulDiv: to the nearest, halves away from zero.
TEST(Scaling, MulDivRoundsHalvesAwayFromZero) {
    struct TCase {
        int Number, Numerator, Denominator, Expected;
    };
    const std::vector<TCase> Cases{
        {438, 120, 96, 548},  // 547.5
        {146, 120, 96, 183},  // 182.5
        {165, 120, 96, 206},  // 206.25
        {11, 144, 96, 17},    // 16.5
        {-11, 144, 96, -17},  // -16.5
        {11, -144, 96, -17},
        {7, 96, 96, 7},
        {5, 1, 0, -1},                  // no divisor
        {1000000000, 3, 4, 750000000},  // the product needs 64 bits
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(MulDiv(Case.Number, Case.Numerator, Case.Denominator), Case.Expected)
            << Case.Number << " * " << Case.Numerator << " / " << Case.Denominator;
    }
}

TEST(Scaling, AWindowThatIsNotScaledShowsItsLengthsAsWritten) {
    const TScale NotScaled{false, 192, 96};
    EXPECT_EQ(NotScaled.Length(438), 438);
    EXPECT_EQ(NotScaled.Length(-7), -7);
    const TScale Scaled{true, 96, 144};
    EXPECT_EQ(Scaled.Length(438), 657);
    EXPECT_EQ(Scaled.Length(11), 17);
}

// The window library's own designed lengths (a menu bar's 20 pixels at
// 96 ppi) stand beside a description's in its terms: doubled in a design
// stored at 192 ppi, so that both scale alike.
TEST(Scaling, ADesignStoredAtAnotherResolutionGivesTheSameLengthsEverywhere) {
    const std::vector<int> Lengths{438, 165, 185, 11, 16, 8, 417, 21, 25, 195, 209, 62, 19};
    for (const int Dpi : {72, 96, 108, 118, 120, 141, 144, 170, 192, 240, 288}) {
        SCOPED_TRACE(Dpi);
        const TScale At96{true, 96, Dpi}, At192{true, 192, Dpi};
        for (const int Length : Lengths)
            EXPECT_EQ(At192.Length(2 * Length), At96.Length(Length)) << Length;
        EXPECT_EQ(At96.Designed(20), 20);
        EXPECT_EQ(At192.Designed(20), 40);
        EXPECT_EQ(At192.Length(At192.Designed(20)), At96.Length(At96.Designed(20)));
        // The height limit less the menu bar, in the design's terms, then scaled.
        EXPECT_EQ(At192.Length(2 * 185 - At192.Designed(20)), At96.Length(185 - At96.Designed(20)));
    }
}

}  // namespace
