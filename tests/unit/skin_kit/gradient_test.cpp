#include <gtest/gtest.h>

#include "skinkit/format/skin.h"

namespace crumvex::skin {
namespace {

struct GradientCase {
    int row;
    int rows;
    Rgb expected;
};

TEST(Gradient, InterpolatesRoundsAndClamps) {
    const Rgb top{0, 100, 255};
    const Rgb bottom{255, 0, 254};
    const GradientCase cases[] = {
        {0, 256, top},
        {255, 256, bottom},
        {1000, 256, bottom},      // below the gradient the bottom colour stays
        {-5, 256, top},           // above the client area (a moved DC origin)
        {1, 256, {1, 100, 255}},  // 255/255 of a step: exact
        {1, 3, {128, 50, 255}},   // half way: 127.5 rounds up, 254.5 rounds up
        {0, 1, top},              // a one-row gradient is the top colour
        {7, 0, top},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gradientAt(top, bottom, c.row, c.rows), c.expected)
            << "row " << c.row << " of " << c.rows;
    }
}

TEST(Gradient, StepsMonotonicallyBetweenTheEnds) {
    const Rgb top{238, 242, 247};
    const Rgb bottom{220, 228, 238};
    Rgb previous = top;
    for (int row = 1; row < 512; ++row) {
        const Rgb now = gradientAt(top, bottom, row, 512);
        EXPECT_LE(now.r, previous.r);
        EXPECT_LE(previous.r - now.r, 1);
        previous = now;
    }
    EXPECT_EQ(previous, bottom);
}

}  // namespace
}  // namespace crumvex::skin
