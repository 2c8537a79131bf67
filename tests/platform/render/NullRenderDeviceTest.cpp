/*
 * Checks the bookkeeping of the null render device: texture ids, the clip stack, and the counts of
 * what was drawn or refused. Each device test drives its own device through the calls a renderer
 * would make and reads the outcome back from Counts, TextureSize, LiveTextures or CurrentClip. The
 * counts start over at BeginFrame, so the drawing tests call it before they draw. The last test
 * feeds the index check directly, without a device.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/render/NullRenderDevice.h"

namespace platform {
namespace {

// Four pixels cover the largest texture made here, 2 x 2; the 1 x 1 texture needs just the first.
const uint32_t kPixels[4] = {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff};

TEST(NullRenderDevice, StaleIdStaysDeadAfterItsSlotIsReused) {
    NullRenderDevice device;
    const TextureId first = device.CreateTexture(2, 2, kPixels);
    device.DestroyTexture(first);
    const TextureId second = device.CreateTexture(1, 1, kPixels);
    ASSERT_EQ(second.index, first.index) << "the freed slot should be reused";
    // The index is the same, so something else in the id must differ; otherwise the stale id would
    // reach the new texture.
    EXPECT_NE(second, first);

    int w = 0, h = 0;
    EXPECT_FALSE(device.TextureSize(first, w, h));
    ASSERT_TRUE(device.TextureSize(second, w, h));
    EXPECT_EQ(w, 1);

    device.BeginFrame({});
    device.DrawSprite(first, {0, 0, 2, 2}, {10, 10}, {2, 2}, 0, {});
    device.DrawSprite(second, {0, 0, 1, 1}, {10, 10}, {1, 1}, 0, {});
    // The draw with the stale id adds to refused and not to sprites, so the two calls split 1 and
    // 1.
    EXPECT_EQ(device.Counts().sprites, 1);
    EXPECT_EQ(device.Counts().refused, 1);

    // Destroying the stale id again must not free the slot's new owner.
    device.DestroyTexture(first);
    EXPECT_TRUE(device.TextureSize(second, w, h));
    EXPECT_EQ(device.LiveTextures(), 1);
}

TEST(NullRenderDevice, RefusesEmptyOrMissingPixels) {
    LogCapture log;
    NullRenderDevice device;
    EXPECT_FALSE(device.CreateTexture(0, 4, kPixels).Valid());
    EXPECT_FALSE(device.CreateTexture(2, 2, nullptr).Valid());
    EXPECT_EQ(log.ErrorCount(), 2);
}

TEST(NullRenderDevice, NestedClipsIntersectAndUnwind) {
    NullRenderDevice device(200, 300);
    device.BeginFrame({});
    device.PushClip({0, 0, 100, 100});
    device.PushClip({50, 60, 100, 100});
    // Across, 50 to min(100, 150) leaves 50; down, 60 to min(100, 160) leaves 40.
    EXPECT_EQ(device.CurrentClip(), (Rect{50, 60, 50, 40}));
    device.PushClip({500, 500, 10, 10});  // disjoint: nothing may be drawn
    EXPECT_EQ(device.CurrentClip().w, 0);
    device.PopClip();
    device.PopClip();
    EXPECT_EQ(device.CurrentClip(), (Rect{0, 0, 100, 100}));
    device.PopClip();
    // With no clip pushed, the clip is the whole 200 x 300 given to the constructor.
    EXPECT_EQ(device.CurrentClip(), (Rect{0, 0, 200, 300}));

    LogCapture log;
    device.PopClip();
    device.PopClip();
    EXPECT_EQ(log.ErrorCount(), 1) << "an unbalanced pop is reported once, not every frame";
}

TEST(NullRenderDevice, CountsTrianglesAndRefusesBadIndexLists) {
    NullRenderDevice device;
    const Vertex v[4] = {};
    const int quad[6] = {0, 1, 2, 2, 3, 0};
    const int outOfRange[3] = {0, 1, 4};
    device.BeginFrame({});
    device.DrawTriangles({}, v, 4, quad, 6);
    device.DrawTriangles({}, v, 3, nullptr, 0);
    device.DrawTriangles({}, v, 4, outOfRange, 3);
    EXPECT_EQ(device.Counts().triangleBatches, 2);
    // Six indices make 2 triangles and 3 vertices without indices make 1 more. Index 4 is past the
    // last of 4 vertices, so the third batch is refused and adds to neither count.
    EXPECT_EQ(device.Counts().triangles, 3);
    EXPECT_EQ(device.Counts().refused, 1);
    device.BeginFrame({});
    EXPECT_EQ(device.Counts().triangles, 0) << "counts are per frame";
}

// Without indices the vertices are taken three at a time, so their count must divide by 3; with
// indices the index count must, and each index must lie from 0 to vertexCount - 1. A count of -3
// also divides by 3, so the remainder alone cannot decide.
TEST(TriangleIndicesValid, AcceptsOnlyWholeTrianglesInRange) {
    const int good[6] = {0, 1, 2, 2, 3, 0};
    const int negative[3] = {0, -1, 2};
    const int high[3] = {0, 1, 4};
    struct Case {
        const char* name;
        int vertexCount;
        const int* indices;
        int indexCount;
        bool valid;
    } cases[] = {
        {"quad", 4, good, 6, true},
        {"partial triangle", 4, good, 5, false},
        {"negative index", 4, negative, 3, false},
        {"index past the end", 4, high, 3, false},
        {"no indices, whole triangles", 6, nullptr, 0, true},
        {"no indices, partial triangle", 4, nullptr, 0, false},
        {"count without indices", 4, nullptr, 3, false},
        {"negative count", -3, nullptr, 0, false},
        {"nothing", 0, nullptr, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TriangleIndicesValid(c.vertexCount, c.indices, c.indexCount), c.valid) << c.name;
}

}  // namespace
}  // namespace platform
