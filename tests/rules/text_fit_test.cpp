// The size a text is drawn in to fit its room: the largest, down from the
// size its font asks for in steps of a tenth, at which it fits, but never so
// small that it cannot be read.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/rules/Printers.h"
#include "widgets/Layout.h"

namespace {

// A text that fits at AFits and at every smaller size.
auto FitsUpTo(double AFits) {
    return [AFits](TTextSize ASize) { return ASize.Size <= AFits + 1e-9; };
}

TEST(FittedTextSize, IsTheLargestTenthBelowTheAskedSizeAtWhichTheTextFits) {
    const struct {
        const char* Name;
        TTextSize Asked;
        double FitsUpTo;
        TTextSize Fitted;
    } Cases[] = {
        {"fits as asked", {11, true}, 11, {11, true}},
        {"fits with room to spare", {9, false}, 20, {9, false}},
        {"a tenth smaller", {11, true}, 10.95, {10.9, true}},
        {"an uneven size asked", {8.25, false}, 8.2, {8.15, false}},
        {"far smaller", {16, false}, 9.04, {9, false}},
        {"down to the smallest points", {11, false}, MinFitPoints, {MinFitPoints, false}},
        {"down to the smallest pixels", {11, true}, MinFitPixels, {MinFitPixels, true}},
        // Too small to read: drawn as asked, for the eye to see it is cut.
        {"fits at no readable size", {11, true}, MinFitPixels - 0.5, {11, true}},
        {"asked below the smallest", {5, false}, 4, {5, false}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TTextSize Fitted = FittedTextSize(Case.Asked, FitsUpTo(Case.FitsUpTo));
        EXPECT_EQ(Fitted.Pixels, Case.Fitted.Pixels);
        EXPECT_NEAR(Fitted.Size, Case.Fitted.Size, 1e-9);
    }
}

// Every size the search asks about is the asked size less whole tenths, in
// the asked unit, and none is below the smallest readable size.
TEST(FittedTextSize, AsksOnlyAboutWholeTenthsDownToTheSmallestSize) {
    for (const bool Pixels : {false, true}) {
        SCOPED_TRACE(Pixels ? "pixels" : "points");
        const TTextSize Asked{12.3, Pixels};
        FittedTextSize(Asked, [&](TTextSize ASize) {
            EXPECT_EQ(ASize.Pixels, Pixels);
            const double Tenths = (Asked.Size - ASize.Size) * 10;
            EXPECT_NEAR(Tenths, std::round(Tenths), 1e-9) << ASize.Size;
            EXPECT_GE(ASize.Size, (Pixels ? MinFitPixels : MinFitPoints) - 1e-9);
            return ASize.Size < 7.5;
        });
    }
}

}  // namespace
