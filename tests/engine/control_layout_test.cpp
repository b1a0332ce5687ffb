// Anchors: where a control goes when its dialog grows or shrinks.
#include "runtime/engine/control_layout.h"

#include <gtest/gtest.h>

// Feeds AnchoredRect a design rectangle and the change in dialog size, and compares the result for
// each mode.
TEST(Anchors, EveryModeMovesOrGrowsItsEdges)
{
    const LayoutRect design{10, 20, 100, 50};
    const int dx = 40, dy = 30;
    struct Case { int mode; LayoutRect expected; };
    // Mode / 4 picks the horizontal rule and mode % 4 the vertical one: 0 stays, 1 moves by half,
    // 2 moves fully, 3 grows. Mode 7 gives x 10 + 20 and height 50 + 30; modes 16 and -1 change
    // nothing.
    const Case cases[] = {
        {0, {10, 20, 100, 50}},  {1, {10, 35, 100, 50}},  {2, {10, 50, 100, 50}},
        {3, {10, 20, 100, 80}},  {4, {30, 20, 100, 50}},  {5, {30, 35, 100, 50}},
        {6, {30, 50, 100, 50}},  {7, {30, 20, 100, 80}},  {8, {50, 20, 100, 50}},
        {9, {50, 35, 100, 50}},  {10, {50, 50, 100, 50}}, {11, {50, 20, 100, 80}},
        {12, {10, 20, 140, 50}}, {13, {10, 35, 140, 50}}, {14, {10, 50, 140, 50}},
        {15, {10, 20, 140, 80}}, {16, {10, 20, 100, 50}}, {-1, {10, 20, 100, 50}},
    };
    for (const Case& c : cases) EXPECT_EQ(AnchoredRect(c.mode, design, dx, dy), c.expected) << c.mode;
}

TEST(Anchors, HalvesTruncateTowardZero)
{
    const LayoutRect design{0, 0, 10, 10};
    EXPECT_EQ(AnchoredRect(4, design, 5, 0).x, 2);
    EXPECT_EQ(AnchoredRect(4, design, -5, 0).x, -2);
    // -7 / 2 is -3; an arithmetic shift would give -4.
    EXPECT_EQ(AnchoredRect(1, design, 0, -7).y, -3);
    EXPECT_EQ(AnchoredRect(15, design, -4, -6), (LayoutRect{0, 0, 6, 4}));  // shrinks too
}
