/*
 * Checks how an atlas packs images into pages, uploads them and hands out sprites by name. Images
 * are added, Build packs what is pending and uploads it at once or leaves each page until it is
 * asked for, and Find gives the texture and source rectangle. A recording device keeps the
 * uploaded pixels and counts uploads, so the tests can compare what arrived with what was added.
 * The device is declared before the atlas, which destroys its textures when it goes and needs the
 * device until then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestDevices.h"
#include "platform/foundation/Log.h"
#include "platform/render/SpriteAtlas.h"

namespace platform {
namespace {

using testing::RecordingDevice;

// An image whose every pixel tells which image and where it came from.
Image Marked(int id, int w, int h) {
    // Number and position are cut to 8 bits, so the marks are distinct only below 256; the widest
    // image here is 100.
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.At(x, y) = PackRgba(uint8_t(id), uint8_t(x), uint8_t(y), 255);
    return img;
}

// The comparisons are strict, so rectangles that share just an edge do not overlap: 0 to 10 and 10
// to 20 are apart.
bool Overlap(Rect a, Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(SpriteAtlas, PacksEveryImageIntactAndApart) {
    RecordingDevice device;
    SpriteAtlas atlas(128, 2);
    std::vector<std::pair<std::string, Image>> images;
    // Gives mixed sizes, 10 to 32 wide and 8 to 36 high.
    for (int i = 0; i < 40; ++i)
        images.push_back({"img" + std::to_string(i), Marked(i, 10 + (i * 7) % 23, 8 + (i * 5) % 29)});
    for (auto& [name, img] : images) ASSERT_TRUE(atlas.Add(name, img));
    ASSERT_TRUE(atlas.Build(device));
    EXPECT_GT(atlas.PageCount(), 1) << "40 images of this size do not fit one 128 page";
    EXPECT_EQ(atlas.SpriteCount(), 40);

    std::vector<const Sprite*> sprites;
    for (auto& [name, img] : images) {
        const Sprite* s = atlas.Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->sizePx, Vec2(float(img.width), float(img.height)));
        EXPECT_EQ(s->source.w, float(img.width));
        EXPECT_LE(s->source.x + s->source.w, 128);
        EXPECT_LE(s->source.y + s->source.h, 128);
        // The images are opaque, so bleeding, which recolours transparent pixels, must leave each
        // of these as it was added.
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                ASSERT_EQ(device.PixelOf(s->texture, int(s->source.x) + x, int(s->source.y) + y),
                          img.At(x, y))
                    << name;
        sprites.push_back(s);
    }
    // Sprites on different pages may have the same coordinates, so only pairs on one texture are
    // compared.
    for (size_t a = 0; a < sprites.size(); ++a)
        for (size_t b = a + 1; b < sprites.size(); ++b)
            if (sprites[a]->texture == sprites[b]->texture) {
                // Grown by half the padding each, they still must not touch.
                Rect ra = sprites[a]->source, rb = sprites[b]->source;
                // Each side moves out by 1. A gap of 2 between sprites closes to a shared edge,
                // which Overlap allows; a gap of 1 would be reported.
                ra = {ra.x - 1, ra.y - 1, ra.w + 2, ra.h + 2};
                rb = {rb.x - 1, rb.y - 1, rb.w + 2, rb.h + 2};
                EXPECT_FALSE(Overlap(ra, rb)) << a << " and " << b;
            }
}

TEST(SpriteAtlas, LargeImageGetsAPageOfItsOwn) {
    RecordingDevice device;
    SpriteAtlas atlas(64, 2);
    atlas.Add("small", Marked(1, 8, 8));
    atlas.Add("big", Marked(2, 100, 30));
    ASSERT_TRUE(atlas.Build(device));
    const Sprite* big = atlas.Find("big");
    ASSERT_NE(big, nullptr);
    int w = 0, h = 0;
    ASSERT_TRUE(device.TextureSize(big->texture, w, h));
    // 100 plus 2 pixels of padding on each side, well over the page size of 64.
    EXPECT_EQ(w, 104);
    EXPECT_NE(big->texture, atlas.Find("small")->texture);
}

TEST(SpriteAtlas, RefusesDuplicatesAndEmptyImages) {
    LogCapture log;
    RecordingDevice device;
    SpriteAtlas atlas;
    EXPECT_TRUE(atlas.Add("ball", Marked(1, 4, 4)));
    EXPECT_FALSE(atlas.Add("ball", Marked(2, 4, 4))) << "pending duplicate";
    EXPECT_FALSE(atlas.Add("empty", Image()));
    atlas.Build(device);
    EXPECT_FALSE(atlas.Add("ball", Marked(3, 4, 4))) << "built duplicate";
    EXPECT_EQ(log.ErrorCount(), 3);
    // The sprite's first pixel lies at 2, 2, inside the padding. Its red is 1; had a later image
    // replaced it, red would be 2 or 3.
    EXPECT_EQ(device.PixelOf(atlas.Find("ball")->texture, 2, 2), Marked(1, 4, 4).At(0, 0))
        << "the first one kept";
    EXPECT_EQ(atlas.Find("missing"), nullptr);
}

TEST(SpriteAtlas, LaterImagesGoToNewPagesAndReleaseFreesAll) {
    RecordingDevice device;
    {
        SpriteAtlas atlas(64);
        atlas.Add("a", Marked(1, 8, 8));
        atlas.Build(device);
        // A copy, because a pointer would follow any change to the sprite and then compare equal
        // to itself.
        const Sprite before = *atlas.Find("a");
        atlas.Add("b", Marked(2, 8, 8));
        atlas.Build(device);
        // An 8 x 8 image leaves plenty of room on a 64 page, yet b gets a new one: a page already
        // built takes no more images.
        EXPECT_EQ(atlas.PageCount(), 2);
        EXPECT_EQ(atlas.Find("a")->texture, before.texture);
        EXPECT_EQ(atlas.Find("a")->source, before.source);
        EXPECT_NE(atlas.Find("b"), nullptr);
    }
    EXPECT_EQ(device.LiveTextures(), 0) << "the atlas destroys its pages";
}

TEST(SpriteAtlas, FailedUploadLeavesThoseSpritesAbsent) {
    LogCapture log;
    RecordingDevice device;
    device.failing = true;
    SpriteAtlas atlas;
    atlas.Add("a", Marked(1, 8, 8));
    // Here the upload is part of Build, so its failure shows in the result; with OnFirstUse it
    // shows in Find instead.
    EXPECT_FALSE(atlas.Build(device));
    EXPECT_EQ(atlas.Find("a"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(SpriteAtlas, PagesUploadedOnFirstUseAreTheSamePagesOnlyLater) {
    RecordingDevice eagerDevice, lazyDevice;
    SpriteAtlas eager(64, 2), lazy(64, 2);
    // With padding a and b take 44 x 44 each, and 88 does not fit in 64, so they land on separate
    // pages. That lets the test see one page uploaded without the other.
    for (SpriteAtlas* atlas : {&eager, &lazy}) {
        atlas->Add("a", Marked(1, 40, 40), {4, 4, 4, 4});
        atlas->Add("b", Marked(2, 40, 40));
        atlas->Add("c", Marked(3, 10, 10));
    }
    ASSERT_TRUE(eager.Build(eagerDevice));
    ASSERT_TRUE(lazy.Build(lazyDevice, SpriteAtlas::Upload::OnFirstUse));
    EXPECT_EQ(lazyDevice.created, 0) << "nothing asked for yet";
    EXPECT_EQ(lazy.PageCount(), eager.PageCount());
    EXPECT_EQ(lazy.SpriteNames(), eager.SpriteNames());

    const Sprite* b = lazy.Find("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(lazyDevice.created, 1) << "only the page of b";
    EXPECT_EQ(lazy.Find("b"), b) << "uploaded once, the same sprite from then on";
    EXPECT_EQ(lazyDevice.created, 1);
    // Asking for all three names brings up the remaining pages, which is why the upload counts
    // agree after the loop.
    for (const char* name : {"a", "b", "c"}) {
        const Sprite* l = lazy.Find(name);
        const Sprite* e = eager.Find(name);
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(l->source, e->source) << name;
        EXPECT_EQ(l->borders.left, e->borders.left) << name;
        // Pages are matched through their sprites, not by slot, because the lazy device received
        // the page of b first.
        EXPECT_EQ(lazyDevice.uploads.at(l->texture.index).pixels,
                  eagerDevice.uploads.at(e->texture.index).pixels)
            << name;
    }
    EXPECT_EQ(lazyDevice.created, eagerDevice.created);
    lazy.Release();
    EXPECT_EQ(lazyDevice.LiveTextures(), 0);
    // Release forgets the sprites as well, so Find does not upload the page again.
    EXPECT_EQ(lazy.Find("a"), nullptr);
}

TEST(SpriteAtlas, APageThatCannotBeUploadedOnFirstUseIsTriedOnce) {
    LogCapture log;
    RecordingDevice device;
    device.failing = true;
    SpriteAtlas atlas;
    atlas.Add("a", Marked(1, 8, 8));
    atlas.Add("b", Marked(2, 8, 8));
    // Nothing is uploaded yet, so Build succeeds even on a failing device.
    EXPECT_TRUE(atlas.Build(device, SpriteAtlas::Upload::OnFirstUse));
    EXPECT_EQ(atlas.Find("a"), nullptr);
    EXPECT_EQ(atlas.Find("b"), nullptr);
    EXPECT_EQ(atlas.Find("a"), nullptr);
    // Both sprites share a page, so three calls to Find amount to one attempt and one logged
    // error.
    EXPECT_EQ(log.ErrorCount(), 1) << log.Text();
}

}  // namespace
}  // namespace platform
