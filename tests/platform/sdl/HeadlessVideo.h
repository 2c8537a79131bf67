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

// Pixels where any channel of the two frames differs by more than `tolerance`.
inline int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance) {
    int off = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int s = 0; s < 32; s += 8)
            if (std::abs(int((a[i] >> s) & 0xff) - int((b[i] >> s) & 0xff)) > tolerance) {
                ++off;
                break;
            }
    return off;
}

// Pixels of `a` (a 540 x 960 frame) for which `b` has no pixel within `reach` pixels,
// within `tolerance` per channel.
inline int FarFrom(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int reach, int tolerance) {
    constexpr int kW = 540, kH = 960;
    int far = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= kW || ny >= kH) continue;
                    found = Differences({a[size_t(y * kW + x)]}, {b[size_t(ny * kW + nx)]}, tolerance) == 0;
                }
            far += found ? 0 : 1;
        }
    return far;
}

}  // namespace platform::testing
