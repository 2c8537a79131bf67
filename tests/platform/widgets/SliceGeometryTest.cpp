/*
 * Checks the stops that cut a bordered picture into a grid of nine parts: four across and four
 * down, on the screen and in the source. Exact numbers come first, then borders too big for the
 * rect, the index list and whole-pixel rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/widgets/SliceGeometry.h"

using namespace platform;

TEST(SliceGeometry, CornersKeepTheirScaledSizeAndTheMiddleStretches) {
    const SliceGrid g = BuildSliceGrid({10, 20, 300, 100}, {0, 0, 96, 96}, {30, 20, 10, 40}, 0.5f);
    // The scale of 0.5 acts on the screen borders: 10 + 30 * 0.5 = 25 and 310 - 10 * 0.5 = 305.
    // The source stops keep them whole, 30 and 96 - 10 = 86.
    EXPECT_EQ(g.x, (std::array<float, 4>{10, 25, 305, 310}));
    EXPECT_EQ(g.y, (std::array<float, 4>{20, 40, 110, 120}));
    EXPECT_EQ(g.u, (std::array<float, 4>{0, 30, 86, 96}));
    EXPECT_EQ(g.v, (std::array<float, 4>{0, 40, 76, 96}));
}

TEST(SliceGeometry, ARectSmallerThanItsBordersShrinksThemEvenly) {
    // Borders of 30 at scale 1 across a 40-pixel height: both axes shrink by 40 / 60.
    const SliceGrid g = BuildSliceGrid({0, 0, 200, 40}, {0, 0, 96, 96}, {30, 30, 30, 30}, 1);
    // 30 * 40 / 60 = 20 from either side, so the inner stops meet and the middle row has no
    // height.
    EXPECT_NEAR(g.y[1], 20, 1e-4f);
    EXPECT_NEAR(g.y[2], 20, 1e-4f);
    EXPECT_NEAR(g.x[1], 20, 1e-4f) << "the corners stay square";
    EXPECT_NEAR(g.x[2], 180, 1e-4f);
}

TEST(SliceGeometry, NineQuadsCoverTheGridOnce) {
    const auto& indices = SliceGrid::Indices();
    std::set<int> used(indices.begin(), indices.end());
    EXPECT_EQ(used.size(), 16u);
    EXPECT_EQ(*used.rbegin(), 15);
}

TEST(SliceGeometry, EveryStopFallsOnAWholePixelInOrder) {
    const struct {
        Rect screen;
        float scale;
    } cases[] = {{{10.4f, 20.6f, 300.3f, 100.7f}, 2.0f / 3},
                 {{45.67f, 679, 171.3f, 64.7f}, 0.6667f},
                 {{0.2f, 0.2f, 13.1f, 9.3f}, 1.333f}};
    for (const auto& c : cases) {
        const SliceGrid g = BuildSliceGrid(c.screen, {0, 0, 64, 64}, {20, 20, 20, 20}, c.scale);
        for (const auto* stops : {&g.x, &g.y})
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_EQ((*stops)[i], std::round((*stops)[i])) << i;
                if (i > 0) {
                    // Equal stops are allowed: in the last case the borders ask for more than the
                    // whole rect.
                    EXPECT_LE((*stops)[i - 1], (*stops)[i]) << i;
                }
            }
        EXPECT_NEAR(g.x[0], c.screen.x, 0.5f);
        EXPECT_NEAR(g.x[3], c.screen.x + c.screen.w, 0.5f);
    }
}
