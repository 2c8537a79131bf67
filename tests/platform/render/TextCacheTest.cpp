#include <gtest/gtest.h>

#include <map>
#include <string>

#include "RenderTestDevices.h"
#include "platform/render/TextCache.h"
#include "support/AllocationCounter.h"

namespace platform {
namespace {

using testing::RecordingDevice;

// Draws every text as a bar as wide as its byte count, and counts what it was asked for.
class FakeRasteriser : public TextRasteriser {
public:
    // Counts under keys such as "12/20", or "12/20b" for bold. Counting comes before the
    // deliberate failure, so a test can tell whether a failed text is tried again. "12" at size 20
    // becomes 2 * 20 / 2 = 20 pixels wide.
    bool Rasterise(std::string_view utf8, int pixelSize, bool bold, Image& out) override {
        ++calls[std::string(utf8) + "/" + std::to_string(pixelSize) + (bold ? "b" : "")];
        if (utf8 == "fail") return false;
        out = Image(int(utf8.size()) * pixelSize / 2, pixelSize, 0xffffffffu);
        return true;
    }
    // Looks before reading, because at throws for a text that was never asked for.
    int Calls(const std::string& key) const { return calls.count(key) ? calls.at(key) : 0; }
    int Total() const {
        int n = 0;
        for (auto& [k, v] : calls) n += v;
        return n;
    }
    std::map<std::string, int> calls;
};

// Fixture members outlive the locals of a test body, so a cache made there can still destroy its
// textures. Each test gets a new fixture with its counts at zero.
struct TextCacheTest : ::testing::Test {
    RecordingDevice device;
    FakeRasteriser raster;
};

TEST_F(TextCacheTest, SameTextSizeAndWeightIsDrawnOnce) {
    TextCache cache(device, raster);
    const TextImage* a = cache.Get("12", 20);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 20);
    EXPECT_EQ(a->height, 20);
    const TextureId first = a->texture;
    // The string is built anew each time, so a hit shows that the lookup goes by content, not by
    // address.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(cache.Get(std::string("1") + "2", 20)->texture, first);
    EXPECT_EQ(raster.Calls("12/20"), 1);
    EXPECT_EQ(device.created, 1);

    // Size and weight are part of the key.
    EXPECT_NE(cache.Get("12", 24)->texture, first);
    EXPECT_NE(cache.Get("12", 20, true)->texture, first);
    EXPECT_EQ(cache.Size(), 3);
}

TEST_F(TextCacheTest, DropsTheLeastRecentlyUsedWhenFull) {
    TextCache cache(device, raster, 3);
    cache.Get("a", 10);
    cache.Get("b", 10);
    cache.Get("c", 10);
    cache.Get("a", 10);  // a is now the most recent; b the oldest
    cache.Get("d", 10);
    EXPECT_EQ(cache.Size(), 3);
    EXPECT_EQ(device.destroyed, 0) << "b's texture is kept";
    EXPECT_EQ(device.created, 3) << "and refilled for d, of its size";
    cache.Get("a", 10);
    cache.Get("c", 10);
    cache.Get("d", 10);
    EXPECT_EQ(raster.Total(), 4) << "a, c and d stayed";
    cache.Get("b", 10);
    EXPECT_EQ(raster.Calls("b/10"), 2) << "b was dropped and is drawn again";
}

TEST_F(TextCacheTest, LiveTexturesNeverExceedTheCapacityAndTheSpares) {
    {
        TextCache cache(device, raster, 8);
        for (int i = 0; i < 500; ++i) {
            cache.Get(std::to_string(i), 16);
            ASSERT_LE(device.LiveTextures(), 8 + TextCache::kSpareTextures);
        }
        EXPECT_EQ(cache.Size(), 8);
        // Three widths of number: the dropped textures are refilled, hardly any new one made.
        EXPECT_LE(device.created, 3 * 8);
    }
    EXPECT_EQ(device.LiveTextures(), 0) << "the cache destroys its textures";
}

// The numbers on the squares at one size, a few pixels apart in width as their digits
// differ, and a larger text at another size beside them.
class NumbersAndLabels : public TextRasteriser {
public:
    // Widths scattered as digits fall: a square's number does not say how wide it draws.
    static int Scatter(int n) { return int((uint32_t(n) * 2654435761u) >> 16) % 3; }
    bool Rasterise(std::string_view utf8, int pixelSize, bool, Image& out) override {
        const int n = std::stoi(std::string(utf8));
        out = Image(pixelSize == 20 ? 46 + Scatter(n) : 83 + Scatter(n), pixelSize, 0xffffffffu);
        return true;
    }
};

TEST_F(TextCacheTest, TextsOfAboutTheSameSizeRefillEachOthersTextures) {
    // A volley: every frame new numbers, now and then a new label. Once the cache is full
    // and has its spares, the dropped textures take every new text: none is made.
    NumbersAndLabels texts;
    TextCache cache(device, texts, 64);
    int n = 99999;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i, --n) {
            ASSERT_NE(cache.Get(std::to_string(n), 20), nullptr);
            if (NumbersAndLabels::Scatter(n / 7) == 0) {
                ASSERT_NE(cache.Get(std::to_string(n), 26), nullptr);
            }
        }
    };
    frames(2000);
    const int made = device.created;
    frames(5000);
    EXPECT_EQ(device.created, made);
}

// Draws into the image it is given, reusing its buffer: it allocates nothing itself.
class InPlaceRasteriser : public TextRasteriser {
public:
    // assign keeps the buffer if it is large enough, so nothing is allocated as long as the cache
    // passes in an image that has held this size before.
    bool Rasterise(std::string_view utf8, int pixelSize, bool, Image& out) override {
        ++calls;
        out.width = int(utf8.size()) * pixelSize / 2;
        out.height = pixelSize;
        out.pixels.assign(size_t(out.width) * size_t(out.height), 0xffffffffu);
        return true;
    }
    int calls = 0;
};

TEST_F(TextCacheTest, AFullCacheMissesWithoutAllocatingAndKeepsItsRecentEntries) {
    InPlaceRasteriser inPlace;
    NullRenderDevice quiet;  // keeps no copy of what it is given
    TextCache cache(quiet, inPlace, 16);
    char buffer[16];
    // The view points into the shared buffer, which the next call overwrites, so the cache has to
    // copy any text it keeps.
    auto number = [&buffer](int n) {
        return std::string_view(buffer, size_t(std::snprintf(buffer, sizeof buffer, "%d", n)));
    };
    // All these numbers have five digits, so each image is 5 * 28 / 2 = 70 by 28 and a reused
    // buffer never has to grow once counting starts.
    for (int n = 10000; n < 10100; ++n) cache.Get(number(n), 28);  // full, and evicting
    const long before = testing::AllocationCount();
    for (int n = 10100; n < 10600; ++n) {
        ASSERT_NE(cache.Get(number(n), 28), nullptr);
        // The sixteen latest are all still there: asking again draws nothing.
        const int calls = inPlace.calls;
        // Asks from oldest to newest, which leaves n - 15 as the least recently used. The next
        // miss then evicts it and keeps the latest sixteen; the opposite order would evict n
        // itself.
        for (int back = 15; back >= 0; --back) cache.Get(number(n - back), 28);
        ASSERT_EQ(inPlace.calls, calls) << "after " << n;
    }
    // The assertions inside the loop are counted too, so a passing one must not allocate either.
    EXPECT_EQ(testing::AllocationCount() - before, 0);
    EXPECT_EQ(cache.Size(), 16);
}

TEST_F(TextCacheTest, HitAllocatesNothing) {
    TextCache cache(device, raster);
    char buffer[16];
    const long start = testing::AllocationCount();
    // Warm: every number a square could show this frame.
    for (int n = 1; n <= 81; ++n)
        cache.Get(std::string_view(buffer, size_t(std::snprintf(buffer, sizeof buffer, "%d", n))), 28);
    // The default capacity has to hold all 81 texts, or the rounds below would miss and allocate.
    const long before = testing::AllocationCount();
    ASSERT_GT(before, start) << "misses allocate, so the counter is live";
    for (int frame = 0; frame < 10; ++frame)
        for (int n = 1; n <= 81; ++n)
            cache.Get(std::string_view(buffer, size_t(std::snprintf(buffer, sizeof buffer, "%d", n))), 28);
    EXPECT_EQ(testing::AllocationCount() - before, 0);
}

TEST_F(TextCacheTest, NothingToDrawGivesNullAndFailuresAreNotRetried) {
    TextCache cache(device, raster);
    EXPECT_EQ(cache.Get("", 20), nullptr);
    EXPECT_EQ(cache.Get("x", 0), nullptr);
    EXPECT_EQ(raster.Total(), 0);
    EXPECT_EQ(cache.Get("fail", 20), nullptr);
    // The failure is remembered under its key, so the second Get returns null without another
    // drawing attempt.
    EXPECT_EQ(cache.Get("fail", 20), nullptr);
    EXPECT_EQ(raster.Calls("fail/20"), 1);

    device.failing = true;
    EXPECT_EQ(cache.Get("lost", 20), nullptr) << "a texture the device refuses draws nothing";
}

TEST_F(TextCacheTest, HugeSizesAreDrawnAtTheLargestSize) {
    TextCache cache(device, raster);
    // The size is limited before the lookup, so 100000 and the largest size find the same entry.
    const TextImage* t = cache.Get("w", 100000);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->height, TextCache::kMaxPixelSize);
    EXPECT_EQ(cache.Get("w", TextCache::kMaxPixelSize), t) << "one entry for both";
}

}  // namespace
}  // namespace platform
