/*
 * Checks the 4 x 4 grid behind a nine-slice image: the screen lines x and y, the matching source
 * lines u and v, and the indices that join the points.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/widgets/SliceGeometry.h"

using namespace platform;

TEST(SliceGeometry, CornersKeepTheirScaledSizeAndTheMiddleStretches) {
    // Borders run left, bottom, right, top. Scaled by 0.5, the left 30 puts x[1] at 10 + 15 = 25
    // and the right 10 puts x[2] at 310 - 5 = 305; u and v keep the unscaled borders.
    const SliceGrid g = BuildSliceGrid({10, 20, 300, 100}, {0, 0, 96, 96}, {30, 20, 10, 40}, 0.5f);
    EXPECT_EQ(g.x, (std::array<float, 4>{10, 25, 305, 310}));
    EXPECT_EQ(g.y, (std::array<float, 4>{20, 40, 110, 120}));
    EXPECT_EQ(g.u, (std::array<float, 4>{0, 30, 86, 96}));
    EXPECT_EQ(g.v, (std::array<float, 4>{0, 40, 76, 96}));
}

TEST(SliceGeometry, ARectSmallerThanItsBordersShrinksThemEvenly) {
    // Borders of 30 at scale 1 across a 40-pixel height: both axes shrink by 40 / 60.
    const SliceGrid g = BuildSliceGrid({0, 0, 200, 40}, {0, 0, 96, 96}, {30, 30, 30, 30}, 1);
    // 30 * 40 / 60 = 20, so the two inner lines meet and the middle row has no height.
    EXPECT_NEAR(g.y[1], 20, 1e-4f);
    EXPECT_NEAR(g.y[2], 20, 1e-4f);
    EXPECT_NEAR(g.x[1], 20, 1e-4f) << "the corners stay square";
    EXPECT_NEAR(g.x[2], 180, 1e-4f);
}

TEST(SliceGeometry, NineQuadsCoverTheGridOnce) {
    const auto& indices = SliceGrid::Indices();
    std::set<int> used(indices.begin(), indices.end());
    // Sixteen distinct indices with 15 as the highest: no grid point is left out.
    EXPECT_EQ(used.size(), 16u);
    EXPECT_EQ(*used.rbegin(), 15);
}
