// The numbers on the board read on their squares, measured on what the game draws: a
// headless screenshot of a level, each brick's box cut out, its fill (the commonest
// colour) against its number (the colour of many pixels that stands out most).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "Screenshot.h"
#include "VolleyProcess.h"

namespace {

double Channel(int c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Luminance(uint32_t rgb) {
    return 0.2126 * Channel(int(rgb >> 16 & 255)) + 0.7152 * Channel(int(rgb >> 8 & 255)) +
           0.0722 * Channel(int(rgb & 255));
}
double Contrast(uint32_t a, uint32_t b) {
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

}  // namespace

TEST(ReadableNumbers, EveryBrickOnTheBoardShowsANumberThatReadsOnItsFill) {
    const auto dir = e2e::FreshDir("board-contrast");
    const auto png = dir / "board.png";
    // Level 3 has squares of two colours and pickups; level 12 adds other pieces.
    for (const int level : {3, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto run = e2e::Volley(dir, "--screen 1080x1920 --level " + std::to_string(level),
                                     "wait 90\nsnapshot\nscreenshot " + png.string() + "\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<nlohmann::json> lines = e2e::JsonLines(run.out);
        ASSERT_FALSE(lines.empty());
        const nlohmann::json& play = lines.back()["play"];
        const e2e::Image shot = e2e::LoadRgba(png);
        ASSERT_NE(shot, nullptr) << IMG_GetError();
        const SDL_Surface* image = shot.get();
        ASSERT_EQ(image->h, 1920);
        // Orthographic size 8.9 over 1920 pixels; cell 0 (bottom right) at (4.2, -3.61).
        const double perUnit = 1920 / (2 * 8.9);
        int bricks = 0;
        for (int i = 0; i < 81 && i < int(play["keysDim"].size()); ++i) {
            const int code = play["keysDim"][i];
            if (code < 1 || code > 10 || play["valuesDim"][i] == 0) continue;
            const double x = 4.2 - 1.05 * (i % 9), y = -3.61 + 1.05 * (i / 9);
            const int cx = int(std::lround(540 + x * perUnit)), cy = int(std::lround(960 - y * perUnit));
            const int half = int(0.38 * perUnit);  // inside the square's outline
            std::map<uint32_t, int> counts;
            for (int py = cy - half; py <= cy + half; ++py)
                for (int px = cx - half; px <= cx + half; ++px) {
                    const auto p = e2e::PixelAt(*image, px, py);
                    ++counts[uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2])];
                }
            const auto fill = std::max_element(counts.begin(), counts.end(),
                                               [](auto& a, auto& b) { return a.second < b.second; });
            double best = 1;
            for (const auto& [colour, n] : counts)
                if (n >= 40) best = std::max(best, Contrast(colour, fill->first));
            EXPECT_GE(best, 4.5) << "entry " << i << " (code " << code << ", number " << play["valuesDim"][i]
                                 << ") fill #" << std::hex << fill->first;
            ++bricks;
        }
        EXPECT_GT(bricks, 5) << "the board was drawn";
    }
}
