/*
 * Checks slope and offset of a line through two points.
 */
#include "shell/straight_line.h"

#include <gtest/gtest.h>

namespace keldra::test {
namespace {

TEST(StraightLine, RunsThroughBothPointsUnlessItWouldBeVertical) {
    // 100 / (20 - 4) = 6.25, and 0 - 6.25 * 4 = -25.
    EXPECT_EQ(FormelErmitteln(4, 20, 0, 100).slope, 6.25);
    EXPECT_EQ(FormelErmitteln(4, 20, 0, 100).offset, -25);
    EXPECT_EQ(FormelErmitteln(4, 4, 1, 100).slope, 0);
    EXPECT_EQ(FormelErmitteln(4, 4, 1, 100).offset, 0);
}

} // namespace
} // namespace keldra::test
