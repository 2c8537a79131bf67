// Time to draw one play-field frame through the drawing device: 81 numbered squares
// (sprite + number text each), 1000 small balls and a two-segment aim line. Runs on the
// headless software renderer, on an accelerated renderer when a display offers one (with
// the sprite batch, the device's default there, and without it, one copy per sprite), and
// on the null device (the cost of the calls alone). Also counts allocations per warm
// frame: C++ operator new, and SDL's own allocations, which should both be zero.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextCache.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlVideo.h"
#include "support/AllocationCounter.h"
#include "support/SdlAllocationCounter.h"

namespace {}  // namespace

namespace {

using namespace platform;

constexpr int kColumns = 9;
constexpr float kCell = 58;
constexpr int kBalls = 1000;

// Everything one frame draws, built once.
struct PlayField {
    SpriteAtlas atlas;
    std::unique_ptr<SdlText> font = std::make_unique<SdlText>();
    std::unique_ptr<TextCache> texts;
    std::array<const Sprite*, 8> squares{};
    const Sprite* ball = nullptr;
    std::array<Vec2, kBalls> balls{};

    explicit PlayField(RenderDevice& device) {
        const Color colours[8] = {Color::Rgb(0xe53935), Color::Rgb(0x1e88e5), Color::Rgb(0x43a047),
                                  Color::Rgb(0x8e24aa), Color::Rgb(0xfb8c00), Color::Rgb(0xec407a),
                                  Color::Rgb(0xfff59d), Color::Rgb(0xfdd835)};
        for (int i = 0; i < 8; ++i) {
            Image img(64, 64);
            ImagePainter(img).FillRoundedRect({1, 1, 62, 62}, 10, colours[i]);
            atlas.Add("square" + std::to_string(i), std::move(img));
        }
        Image dot(16, 16);
        ImagePainter(dot).FillCircle({8, 8}, 7, Color::Rgb(0xffffff));
        atlas.Add("ball", std::move(dot));
        atlas.Build(device);
        for (int i = 0; i < 8; ++i) squares[size_t(i)] = atlas.Find("square" + std::to_string(i));
        ball = atlas.Find("ball");
        texts = std::make_unique<TextCache>(device, *font);
        uint32_t seed = 12345;
        for (Vec2& b : balls) {
            seed = seed * 1664525u + 1013904223u;
            b.x = 10 + float(seed % 520);
            seed = seed * 1664525u + 1013904223u;
            b.y = 100 + float(seed % 800);
        }
    }

    void Draw(RenderDevice& device) {
        device.BeginFrame(Color::Rgb(0x1b1e2b));
        char number[12];
        for (int cell = 0; cell < kColumns * kColumns; ++cell) {
            const Vec2 at{9 + kCell * 0.5f + kCell * float(cell % kColumns),
                          120 + kCell * float(cell / kColumns)};
            const Sprite* s = squares[size_t(cell % 8)];
            device.DrawSprite(s->texture, s->source, at, {kCell - 4, kCell - 4}, 0, {1, 1, 1, 1});
            const int n = std::snprintf(number, sizeof number, "%d", cell + 1);
            if (const TextImage* t = texts->Get(std::string_view(number, size_t(n)), 26, true))
                device.DrawSprite(t->texture, {0, 0, float(t->width), float(t->height)}, at,
                                  {float(t->width), float(t->height)}, 0, {1, 1, 1, 1});
        }
        for (const Vec2& b : balls)
            device.DrawSprite(ball->texture, ball->source, b, {12, 12}, 0, {1, 1, 1, 1});
        // The aim line: launch point to the first wall hit, then the bounce.
        const Color white{1, 1, 1, 0.7f};
        const Vertex line[8] = {{{270, 900}, white, {}}, {{520, 500}, white, {}}, {{524, 503}, white, {}},
                                {{274, 903}, white, {}}, {{520, 500}, white, {}}, {{300, 200}, white, {}},
                                {{304, 203}, white, {}}, {{524, 503}, white, {}}};
        const int idx[12] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
        device.DrawTriangles({}, line, 8, idx, 12);
        device.EndFrame();
        device.Present();
    }
};

void RunFrames(benchmark::State& state, RenderDevice& device) {
    PlayField field(device);
    for (int i = 0; i < 3; ++i) field.Draw(device);  // warm: atlas, texts, vertex buffers
    const long news = testing::AllocationCount(), sdl = platform::testing::SdlAllocationCount();
    for (auto _ : state) field.Draw(device);
    state.counters["new/frame"] =
        benchmark::Counter(double(testing::AllocationCount() - news), benchmark::Counter::kAvgIterations);
    state.counters["sdl_alloc/frame"] = benchmark::Counter(
        double(platform::testing::SdlAllocationCount() - sdl), benchmark::Counter::kAvgIterations);
    if (!platform::testing::SdlAllocationsCounted()) state.SetLabel("SDL allocations not counted");
}

void BM_DrawFrameHeadlessSoftware(benchmark::State& state) {
    Log::SetQuiet(true);
    VideoOptions options;
    options.headless = true;
    auto video = SdlVideo::Create(options);
    if (!video) {
        state.SkipWithError("headless video did not start");
        return;
    }
    RunFrames(state, video->Device());
}

void Accelerated(benchmark::State& state, bool batching) {
    Log::SetQuiet(true);
    VideoOptions options;
    options.hiddenWindow = true;
    options.vsync = false;  // measure drawing, not the display's refresh
    auto video = SdlVideo::Create(options);
    if (!video) {
        state.SkipWithError("skipped: no display, so no accelerated renderer");
        return;
    }
    if (!video->Accelerated()) {
        state.SkipWithError(
            ("skipped: only the " + video->RendererName() + " renderer is available").c_str());
        return;
    }
    state.SetLabel(video->RendererName() + (batching ? ", batched" : ", sprite by sprite"));
    video->Device().SetBatching(batching);
    RunFrames(state, video->Device());
}

void BM_DrawFrameAccelerated(benchmark::State& state) {
    Accelerated(state, true);
}
void BM_DrawFrameAcceleratedUnbatched(benchmark::State& state) {
    Accelerated(state, false);
}

void BM_DrawFrameNullDevice(benchmark::State& state) {
    Log::SetQuiet(true);
    NullRenderDevice device;
    RunFrames(state, device);
}

BENCHMARK(BM_DrawFrameHeadlessSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameAcceleratedUnbatched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameNullDevice)->Unit(benchmark::kMicrosecond);

}  // namespace
