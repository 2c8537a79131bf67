/*
 * Checks the triangle meshes that BuildFill makes for bars and radial sweeps inside a unit square.
 * One test compares the summed triangle area with the expected share, and the other two check
 * where the vertices lie, since area alone cannot tell one side of the square from another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/widgets/FillGeometry.h"

using namespace platform;

namespace {

// Adds half the absolute cross product of each vertex triple, so the winding does not matter but
// overlapping triangles would count twice. An empty mesh gives 0.
float Area(const FillMesh& m) {
    float area = 0;
    for (int i = 0; i + 2 < m.count; i += 3) {
        Vec2 a = m.points[i], b = m.points[i + 1], c = m.points[i + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

struct AreaCase {
    FillMethod method;
    int origin;
    float amount;
    float area;
};

}  // namespace

// A radial fill's area follows its angle exactly at every eighth of a turn (each corner).
TEST(FillGeometry, CoversTheFilledShareOfTheUnitSquare) {
    // The last row asks for 1.5 and expects 1, so an amount above one must be clamped to a full
    // square.
    const AreaCase cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, 0.3f}, {FillMethod::Horizontal, 1, 0.5f, 0.5f},
        {FillMethod::Vertical, 1, 0.7f, 0.7f},   {FillMethod::Radial360, 0, 0.125f, 0.125f},
        {FillMethod::Radial360, 2, 0.5f, 0.5f},  {FillMethod::Radial360, 3, 0.875f, 0.875f},
        {FillMethod::Radial360, 1, 1, 1},        {FillMethod::Radial360, 0, 0, 0},
        {FillMethod::Horizontal, 0, 1.5f, 1},
    };
    for (const AreaCase& c : cases) {
        FillMesh m;
        BuildFill(c.method, c.origin, true, c.amount, m);
        EXPECT_EQ(m.count % 3, 0);
        EXPECT_NEAR(Area(m), c.area, 1e-4f)
            << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
}

TEST(FillGeometry, BarsGrowFromTheirOrigin) {
    FillMesh right, top;
    BuildFill(FillMethod::Horizontal, 1, true, 0.25f, right);
    BuildFill(FillMethod::Vertical, 1, true, 0.25f, top);
    // A quarter growing from origin 1 starts at 1 - 0.25 = 0.75; the small tolerance absorbs float
    // rounding.
    for (int i = 0; i < right.count; ++i) EXPECT_GE(right.points[i].x, 0.75f - 1e-6f);
    for (int i = 0; i < top.count; ++i) EXPECT_GE(top.points[i].y, 0.75f - 1e-6f);
}

TEST(FillGeometry, RadialSweepsClockwiseOnScreenFromItsOrigin) {
    // From the bottom, clockwise on screen (y up here) first covers the lower-left quarter.
    FillMesh cw, ccw;
    BuildFill(FillMethod::Radial360, 0, true, 0.25f, cw);
    BuildFill(FillMethod::Radial360, 0, false, 0.25f, ccw);
    for (int i = 0; i < cw.count; ++i) {
        EXPECT_LE(cw.points[i].x, 0.5f + 1e-6f);
        EXPECT_LE(cw.points[i].y, 0.5f + 1e-6f);
        EXPECT_GE(ccw.points[i].x, 0.5f - 1e-6f);
    }
}
