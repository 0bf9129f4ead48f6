// The windows' layout rules, on small layouts that show each rule.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/rules/Printers.h"
#include "widgets/Layout.h"

namespace {

std::string Text(const TSize& ASize) {
    return testing::PrintToString(ASize);
}

// A label's column ends at the next control to its right in its row, its
// room below at the next control under it in that column (a pixel into it,
// as a line's box reaches); hidden controls take no room.
TEST(LabelRoom, EndsAtTheNeighboursInItsRowAndColumnOrAtTheClientEdges) {
    struct TCase {
        const char* Name;
        std::vector<TBox> Controls;  // the label first
        TSize Client;
        TSize Room;
    };
    const TBox Label{12, 40, 49, 13};
    const std::vector<TCase> Cases{
        {"alone", {Label}, {438, 165}, {426, 125}},
        {"a control to its right in its row", {Label, {100, 36, 50, 21}}, {438, 165}, {88, 125}},
        {"one to its right above its row", {Label, {100, 10, 50, 29}}, {438, 165}, {426, 125}},
        {"one to its right below its row", {Label, {100, 54, 50, 10}}, {438, 165}, {426, 15}},
        {"one to its left in its row", {Label, {0, 40, 10, 13}}, {438, 165}, {426, 125}},
        {"one below it in its column", {Label, {8, 56, 417, 21}}, {438, 165}, {426, 17}},
        {"one below it past its column",
         {{12, 40, 49, 13}, {300, 36, 50, 21}, {320, 60, 50, 21}},
         {438, 165},
         {288, 125}},
        {"a hidden one",
         {Label, {100, 36, 50, 21, false}, {8, 56, 417, 21, false}},
         {438, 165},
         {426, 125}},
        {"the nearest of several",
         {Label, {300, 40, 5, 5}, {200, 45, 5, 5}, {8, 90, 9, 9}, {8, 70, 9, 9}},
         {438, 165},
         {188, 31}},
        {"no client height", {Label}, {438, 0}, {426, INT_MAX}},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(LabelRoom(Case.Controls, 0, Case.Client), Case.Room) << Case.Name;
}

// Any control of the layout may be the label asked about.
TEST(LabelRoom, IsAskedOfTheLabelAtItsIndex) {
    // The About window's bottom: two credit lines above two links, in two columns.
    const std::vector<TBox> Controls{
        {8, 104, 100, 16}, {8, 120, 98, 16}, {144, 104, 101, 16}, {144, 120, 102, 16}};
    const TSize Client{252, 146};
    EXPECT_EQ(LabelRoom(Controls, 0, Client), (TSize{136, 17}));
    EXPECT_EQ(LabelRoom(Controls, 1, Client), (TSize{136, 26}));
    EXPECT_EQ(LabelRoom(Controls, 2, Client), (TSize{108, 17}));
    EXPECT_EQ(LabelRoom(Controls, 3, Client), (TSize{108, 26}));
}

// Tab goes through the visible controls that take the focus, by TabOrder,
// and those of one TabOrder in creation order.
TEST(TabChain, GoesByTabOrderThroughTheVisibleControlsThatTakeTheFocus) {
    const std::vector<TTabStop> Controls{
        {true, true, 0},    // 0
        {true, true, 1},    // 1
        {true, false, 2},   // 2: hidden
        {true, true, 3},    // 3
        {false, true, -1},  // 4: a label
        {true, true, 4},    // 5
        {true, true, 5},    // 6
        {true, true, 7},    // 7: stands first of the two on the right
        {true, true, 6},    // 8
        {true, true, 5},    // 9: the same order as 6, made later
    };
    EXPECT_EQ(TabChain(Controls), (std::vector<std::size_t>{0, 1, 3, 5, 6, 9, 8, 7}));
    EXPECT_TRUE(TabChain(std::vector<TTabStop>{}).empty());
}

TEST(HeightLimits, AreTheClientAreasWithTheMenuBarOnTop) {
    EXPECT_EQ(ClientHeightLimit(185, 20), 165);
    EXPECT_EQ(ClientHeightLimit(185, 0), 185);
    EXPECT_EQ(ClientHeightLimit(0, 20), 0) << "no limit stays none";
    const TSizeConstraints Client{438, 165, 438, 165};
    EXPECT_EQ(WindowConstraints(Client, 20), (TSizeConstraints{438, 185, 438, 185}));
    EXPECT_EQ(WindowConstraints({100, 0, 0, 50}, 29), (TSizeConstraints{100, 0, 0, 79}));
    EXPECT_EQ(WindowConstraints(Client, 0), Client);
}

// Half the difference of the sizes, truncated toward zero, and not kept on
// a screen: the About window over the main window stands 93 right of and
// 19 below its corner.
TEST(CenteredOver, IsHalfTheDifferenceTruncatedTowardZero) {
    EXPECT_EQ(CenteredOver({100, 50}, {438, 185}, {252, 146}), (TPoint{193, 69}));
    EXPECT_EQ(CenteredOver({0, 0}, {438, 185}, {252, 146}), (TPoint{93, 19}));
    EXPECT_EQ(CenteredOver({-400, 2000}, {438, 185}, {252, 146}), (TPoint{-307, 2019}));
    EXPECT_EQ(CenteredOver({10, 10}, {10, 10}, {15, 15}), (TPoint{8, 8})) << "-2.5 is -2";
}

TEST(StretchedPicture, FillsItsBoxOrKeepsItsShapeInside) {
    struct TCase {
        TSize Picture, Box;
        bool Proportional;
        TSize Shown;
    };
    const std::vector<TCase> Cases{
        {{128, 128}, {64, 64}, true, {64, 64}}, {{128, 64}, {64, 64}, true, {64, 32}},
        {{64, 128}, {64, 64}, true, {32, 64}},  {{128, 64}, {64, 64}, false, {64, 64}},
        {{1000, 1}, {64, 64}, true, {64, 1}},   {{1, 1000}, {64, 64}, true, {1, 64}},
        {{128, 128}, {96, 96}, true, {96, 96}},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(StretchedPicture(Case.Picture, Case.Box, Case.Proportional), Case.Shown)
            << Text(Case.Picture) << " in " << Text(Case.Box);
}

}  // namespace
