/*
 * Draws shapes and icons into small images and checks the resulting pixels. A test usually makes
 * an empty image, paints on it, and then looks at chosen pixels for position and colour or
 * compares the summed coverage with the area known from geometry. Pixel x spans x to x + 1 with
 * its centre at x + 0.5, and y grows downward. A pixel value holds red, green, blue and alpha from
 * the high byte to the low.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/render/ImagePainter.h"

namespace platform {
namespace {

constexpr Color kRed = Color::Rgb(0xff0000);
constexpr Color kBlue = Color::Rgb(0x0000ff);
constexpr Color kWhite = Color::Rgb(0xffffff);

int Alpha(const Image& img, int x, int y) {
    return PixelAlpha(img.At(x, y));
}

// Sum of alpha over the image, in pixels of full coverage.
double CoveredArea(const Image& img) {
    // An edge pixel counts by its share: alpha 128 adds 128 / 255, about 0.5. The sum therefore
    // comes close to the true area of an anti-aliased shape.
    double sum = 0;
    for (uint32_t p : img.pixels) sum += PixelAlpha(p) / 255.0;
    return sum;
}

// True when nothing is painted outside box.
bool StaysInside(const Image& img, Rect box) {
    // A pixel belongs to the box by its centre, so pixel 10 is judged at 10.5, and the faintest
    // alpha above 0 counts as paint.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (PixelAlpha(img.At(x, y)) > 0 && !box.Contains({x + 0.5f, y + 0.5f})) return false;
    return true;
}

TEST(ImagePainter, RoundedRectIsSolidInsideRoundAtCornersAndSoftOnEdges) {
    Image img(64, 64);
    // The box spans 8.5 to 56.5 across and 8 to 56 down, so its top left arc is centred on (20.5,
    // 20). The centre of pixel (9, 9) is about 15.2 away from there, well beyond the radius of 12.
    ImagePainter(img).FillRoundedRect({8.5f, 8, 48, 48}, 12, kRed);
    EXPECT_EQ(img.At(32, 32), 0xff0000ffu);
    EXPECT_EQ(img.At(32, 9), 0xff0000ffu) << "straight edge, away from the corners";
    EXPECT_EQ(Alpha(img, 9, 9), 0) << "the corner pixel lies outside the rounding";
    EXPECT_EQ(img.At(2, 2), 0u);
    // The left edge at x = 8.5 cuts pixel 8 in half: anti-aliased, not jagged.
    EXPECT_NEAR(Alpha(img, 8, 32), 128, 2);
    EXPECT_EQ(PixelRed(img.At(8, 32)), 255) << "straight alpha: the edge keeps its colour";
    // Area of a rounded rectangle: w*h - (4 - pi) r^2.
    EXPECT_NEAR(CoveredArea(img), 48 * 48 - (4 - kPi) * 144, 3);
}

TEST(ImagePainter, OutlineBandSitsInsideTheEdge) {
    Image img(40, 40);
    // The band takes its 4 pixels from the inside of the box: pixel 3 has its centre at 3.5 and is
    // outline, pixel 5 at 5.5 is fill.
    ImagePainter(img).FillRoundedRect({0, 0, 40, 40}, 0, kRed, Outline{4, kBlue});
    EXPECT_EQ(img.At(1, 20), 0x0000ffffu);
    EXPECT_EQ(img.At(3, 20), 0x0000ffffu);
    EXPECT_EQ(img.At(5, 20), 0xff0000ffu);
    EXPECT_EQ(img.At(20, 20), 0xff0000ffu);
}

TEST(ImagePainter, TransparentFillLeavesOnlyTheOutline) {
    Image img(64, 64);
    ImagePainter(img).FillStar({32, 32}, 30, 14, Color{1, 1, 1, 0}, Outline{3, kBlue});
    EXPECT_EQ(Alpha(img, 32, 32), 0) << "an unlit star is hollow";
    // The tip is at y = 2. At the pixel's centre, 6.5 lower, the point is less than 3 wide to
    // either side, so the 3-pixel band fills it from both edges.
    EXPECT_EQ(img.At(32, 8), 0x0000ffffu) << "the top point is drawn in the outline colour";
}

TEST(ImagePainter, LitStarHasFivePointsWithOneUp) {
    Image img(100, 100);
    ImagePainter(img).FillStar({50, 50}, 45, 20, kWhite);
    EXPECT_EQ(Alpha(img, 50, 50), 255);
    EXPECT_EQ(Alpha(img, 50, 8), 255) << "a point straight up";
    EXPECT_EQ(Alpha(img, 50, 92), 0) << "between the two lower points";
    // Walk a circle between the inner and outer radius: it crosses the star's points
    // five times.
    int points = 0;
    // Counts steps from outside to inside. The walk starts 18 degrees from the nearest point of
    // the star, in a gap, so no point is split between start and end and counted twice.
    bool inside = false;
    for (int i = 0; i <= 360; ++i) {
        const float a = float(i) * kDegToRad;
        const bool now = Alpha(img, int(50 + 35 * std::cos(a)), int(50 + 35 * std::sin(a))) > 128;
        if (now && !inside) ++points;
        inside = now;
    }
    EXPECT_EQ(points, 5);
}

TEST(ImagePainter, RightTriangleHasItsRightAngleInTheNamedCorner) {
    struct Case {
        Corner corner;
        Vec2 rightAngle;  // a pixel next to the right-angle corner
        Vec2 across;      // a pixel next to the opposite corner
    } cases[] = {
        {Corner::TopLeft, {2, 2}, {37, 37}},
        {Corner::TopRight, {37, 2}, {2, 37}},
        {Corner::BottomLeft, {2, 37}, {37, 2}},
        {Corner::BottomRight, {37, 37}, {2, 2}},
    };
    for (const Case& c : cases) {
        Image img(40, 40);
        ImagePainter(img).FillRightTriangle({0, 0, 40, 40}, c.corner, kRed);
        const int n = int(c.corner);
        EXPECT_EQ(Alpha(img, int(c.rightAngle.x), int(c.rightAngle.y)), 255) << "corner " << n;
        EXPECT_EQ(Alpha(img, int(c.across.x), int(c.across.y)), 0) << "corner " << n;
        // The triangle is half of the 40 by 40 box: 1600 / 2 = 800.
        EXPECT_NEAR(CoveredArea(img), 800, 2) << "half of the box, corner " << n;
        // Pixels on the hypotenuse are half covered.
        int partial = 0;
        for (uint32_t p : img.pixels) partial += PixelAlpha(p) > 0 && PixelAlpha(p) < 255;
        // The diagonal runs through about 40 pixels, one per row, and 30 leaves room for the ends.
        // Jagged edges would give none.
        EXPECT_GE(partial, 30) << "corner " << n;
    }
}

TEST(ImagePainter, RoundedTriangleKeepsItsEdgesButCutsItsCorners) {
    Image sharp(40, 40), round(40, 40);
    ImagePainter(sharp).FillRightTriangle({0, 0, 40, 40}, Corner::BottomLeft, kRed);
    // The last argument is the corner radius. With 6, the arc at the right angle is centred on (6,
    // 34), and the centre of pixel (0, 39) lies about 7.8 from it, so that pixel is empty.
    ImagePainter(round).FillRightTriangle({0, 0, 40, 40}, Corner::BottomLeft, kRed, 6);
    EXPECT_EQ(Alpha(round, 1, 25), 255) << "the left edge has not moved";
    EXPECT_EQ(Alpha(round, 15, 38), 255) << "the bottom edge has not moved";
    EXPECT_EQ(Alpha(sharp, 0, 39), 255);
    EXPECT_EQ(Alpha(round, 0, 39), 0) << "the right-angle corner is rounded off";
    // Rounding the right angle takes away (1 - pi / 4) * 36, about 7.7, so a loss above 10 means
    // that the two sharp corners are cut as well.
    EXPECT_LT(CoveredArea(round), CoveredArea(sharp) - 10);
}

TEST(ImagePainter, CircleAndRingCoverTheirAreas) {
    Image disc(64, 64), ring(64, 64);
    ImagePainter(disc).FillCircle({32, 32}, 20, kWhite);
    ImagePainter(ring).FillRing({32, 32}, 20, 5, kWhite);
    EXPECT_NEAR(CoveredArea(disc), kPi * 400, 4);
    // The ring's thickness goes inward from the radius: 20 - 5 leaves a hole of radius 15, hence
    // 400 - 225.
    EXPECT_NEAR(CoveredArea(ring), kPi * (400 - 225), 4);
    EXPECT_EQ(Alpha(ring, 32, 32), 0);
    EXPECT_EQ(Alpha(ring, 32, 14), 255);
}

TEST(ImagePainter, BlendsOverWhatIsThere) {
    Image img(4, 4);
    ImagePainter painter(img);
    painter.Clear(kBlue);
    painter.FillRoundedRect({0, 0, 4, 4}, 0, kRed.WithAlpha(0.5f));
    const uint32_t p = img.At(1, 1);
    // Half of 255 from red and half from blue, give or take rounding. The ground was opaque, so
    // the result stays opaque.
    EXPECT_NEAR(PixelRed(p), 128, 1);
    EXPECT_NEAR(PixelBlue(p), 127, 1);
    EXPECT_EQ(PixelAlpha(p), 255);

    Image clear(4, 4);
    ImagePainter(clear).FillRoundedRect({0, 0, 4, 4}, 0, kRed.WithAlpha(0.5f));
    // Mixing with the empty pixel's black would darken the red to about 128. Only alpha may carry
    // the half strength.
    EXPECT_EQ(PixelRed(clear.At(1, 1)), 255) << "over nothing the colour stays pure";
    EXPECT_NEAR(PixelAlpha(clear.At(1, 1)), 128, 1);
}

TEST(ImagePainter, ShapesHangingOffTheImageDrawTheirInsidePart) {
    Image img(16, 16);
    ImagePainter painter(img);
    painter.FillCircle({0, 0}, 10, kRed);
    painter.FillRoundedRect({-50, 10, 200, 100}, 3, kBlue);
    // The line runs along the diagonal x = y and is 2 wide, so it passes about 4 pixels clear of
    // (8, 14) and 7 clear of (15, 5). The first therefore keeps the rectangle's blue and the
    // second stays empty.
    painter.DrawLine({-20, -20}, {40, 40}, 2, kWhite);
    EXPECT_EQ(Alpha(img, 1, 1), 255);
    EXPECT_EQ(img.At(8, 14), 0x0000ffffu);
    EXPECT_EQ(img.At(15, 5), 0u);
}

TEST(ImagePainter, EveryIconDrawsSomethingAndStaysInItsBox) {
    // The box covers 10 to 50 across and 6 to 50 down in a 60 by 56 image, which leaves a margin
    // on all four sides where spilled paint would show.
    const Rect box{10, 6, 40, 44};
    using Draw = std::function<void(ImagePainter&)>;
    const struct {
        const char* name;
        Draw draw;
    } icons[] = {
        {"cross", [&](ImagePainter& p) { p.DrawCross(box, 6, kWhite); }},
        {"arrow left", [&](ImagePainter& p) { p.DrawArrow(box, Direction::Left, kWhite); }},
        {"arrow right", [&](ImagePainter& p) { p.DrawArrow(box, Direction::Right, kWhite); }},
        {"arrow up", [&](ImagePainter& p) { p.DrawArrow(box, Direction::Up, kWhite); }},
        {"arrow down", [&](ImagePainter& p) { p.DrawArrow(box, Direction::Down, kWhite); }},
        {"play", [&](ImagePainter& p) { p.DrawPlay(box, kWhite); }},
        {"pause", [&](ImagePainter& p) { p.DrawPause(box, kWhite); }},
        {"lock", [&](ImagePainter& p) { p.DrawLock(box, kWhite); }},
        {"bomb", [&](ImagePainter& p) { p.DrawBombMark(box, kWhite, kRed); }},
    };
    for (const auto& icon : icons) {
        Image img(60, 56);
        ImagePainter painter(img);
        icon.draw(painter);
        EXPECT_GT(CoveredArea(img), 100) << icon.name;
        // The box has 40 * 44 = 1760 pixels, so an icon may cover at most 1408. A drawing that
        // just filled the box would fail.
        EXPECT_LT(CoveredArea(img), box.w * box.h * 0.8) << icon.name;
        EXPECT_TRUE(StaysInside(img, box)) << icon.name;
    }
}

// Across the head the arrow is wider than across its shaft.
TEST(ImagePainter, ArrowHeadPointsTheAskedWay) {
    const struct {
        Direction direction;
        bool horizontal;
        bool headAtHighEnd;
    } cases[] = {{Direction::Right, true, true},
                 {Direction::Left, true, false},
                 {Direction::Down, false, true},
                 {Direction::Up, false, false}};
    for (const auto& c : cases) {
        Image img(48, 48);
        ImagePainter(img).DrawArrow({0, 0, 48, 48}, c.direction, kWhite);
        // Counts the painted pixels in one slice across the arrow: column i for a horizontal
        // arrow, row i for a vertical one.
        const auto extentAt = [&](int i) {
            int n = 0;
            for (int j = 0; j < 48; ++j) n += Alpha(img, c.horizontal ? i : j, c.horizontal ? j : i) > 128;
            return n;
        };
        // The slices lie at a quarter and three quarters of the 48 pixels, one through the head
        // and the other through the shaft. The high end is right or down, as y grows downward.
        const int high = extentAt(36), low = extentAt(12);
        EXPECT_GT(low, 0) << "direction " << int(c.direction);
        EXPECT_GT(high, 0) << "direction " << int(c.direction);
        EXPECT_EQ(high > low, c.headAtHighEnd) << "direction " << int(c.direction);
    }
}

TEST(ImagePainter, PauseHasAGapAndPlayPointsRight) {
    Image pause(40, 40), play(40, 40);
    ImagePainter(pause).DrawPause({0, 0, 40, 40}, kWhite);
    ImagePainter(play).DrawPlay({0, 0, 40, 40}, kWhite);
    EXPECT_EQ(Alpha(pause, 20, 20), 0) << "the gap between the bars";
    EXPECT_EQ(Alpha(pause, 12, 20), 255);
    EXPECT_EQ(Alpha(pause, 28, 20), 255);
    EXPECT_EQ(Alpha(play, 10, 20), 255);
    EXPECT_EQ(Alpha(play, 32, 20), 255) << "the tip on the right";
    // Near the right edge but far above the middle there is no paint, so the shape narrows toward
    // its tip.
    EXPECT_EQ(Alpha(play, 34, 4), 0);
}

TEST(ImagePainter, LockHasAKeyholeAndAnOpenShackle) {
    Image img(60, 60);
    ImagePainter(img).DrawLock({0, 0, 60, 60}, kWhite);
    // The keyhole has to be left open, with alpha 0, so that whatever lies behind the icon shows
    // through it.
    EXPECT_EQ(Alpha(img, 30, 40), 0) << "keyhole";
    EXPECT_EQ(Alpha(img, 12, 50), 255) << "body";
    EXPECT_EQ(Alpha(img, 30, 18), 0) << "inside the shackle";
    EXPECT_GT(Alpha(img, 30, 4), 128) << "top of the shackle";
}

}  // namespace
}  // namespace platform
