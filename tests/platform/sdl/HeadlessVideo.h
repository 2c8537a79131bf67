/*
 * Tests draw through Device(), end the frame, call Read() and then look at single pixels with
 * Pixel() and Near(). The frame vector holds packed RGBA words and keeps the last picture until
 * the next Read().
 */
#pragma once
// A headless 540 x 960 SDL video for one test, and helpers to read its frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/sdl/SdlVideo.h"

namespace platform::testing {

class HeadlessVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        VideoOptions options;
        options.headless = true;
        video = SdlVideo::Create(options);
        ASSERT_NE(video, nullptr) << "headless SDL must start without a display";
    }

    RenderDevice& Device() { return video->Device(); }

    // Reads the frame just drawn.
    void Read() {
        // A failed ASSERT returns from Read() alone; the calling test goes on with its next line.
        ASSERT_TRUE(Device().ReadPixels(frame, width, height));
        ASSERT_EQ(frame.size(), size_t(width) * size_t(height));
    }
    // Rows follow each other without gaps, so (x, y) must lie within the size that Read() stored;
    // nothing checks it here.
    uint32_t Pixel(int x, int y) const { return frame[size_t(y) * size_t(width) + size_t(x)]; }

    // Every channel within `tolerance` of the expected colour.
    static ::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 2) {
        // Channels are compared one by one, as a difference of whole words would let the top
        // channel outweigh the others.
        const int shifts[] = {24, 16, 8, 0};
        for (int s : shifts) {
            const int a = int((actual >> s) & 0xff), e = int((expected >> s) & 0xff);
            if (std::abs(a - e) > tolerance)
                return ::testing::AssertionFailure() << Hex(actual) << " is not near " << Hex(expected);
        }
        return ::testing::AssertionSuccess();
    }

    static std::string Hex(uint32_t v) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "0x%08x", v);
        return buffer;
    }

    std::unique_ptr<SdlVideo> video;
    std::vector<uint32_t> frame;
    int width = 0, height = 0;
};

}  // namespace platform::testing
