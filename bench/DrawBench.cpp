// Time to draw one play-field frame through the drawing device: 81 numbered squares
// (sprite + number text each), 1000 small balls and a two-segment aim line, and the same
// with the hit flashes of a 1000-ball volley over it (1000 white squares and triangles,
// 64 pixels in the atlas, drawn at a cell's size up to 1.7 times that, fading). Runs on
// the headless software renderer (with the device's own blit, its default there, and
// with SDL's copies), on an accelerated renderer when a display offers one (with the
// sprite batch, the device's default there, and without it, one copy per sprite), and on
// the null device (the cost of the calls alone). Also counts allocations per warm frame:
// C++ operator new, and SDL's own allocations, which should both be zero; and, in
// software, the sprites drawn and the pixels the device's blit blended per frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextCache.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlVideo.h"
#include "support/AllocationCounter.h"
#include "support/SdlAllocationCounter.h"

namespace {

using namespace platform;

constexpr int kColumns = 9;
constexpr float kCell = 58;
constexpr int kBalls = 1000;
constexpr int kFlashes = 1000;

// A flash as the game draws one: where it is, its size in pixels, its alpha, its shape.
struct Flash {
    Vec2 at;
    float size = 0, alpha = 0;
    int shape = 0;
};

// Everything one frame draws, built once.
struct PlayField {
    SpriteAtlas atlas;
    std::unique_ptr<SdlText> font = std::make_unique<SdlText>();
    std::unique_ptr<TextCache> texts;
    std::array<const Sprite*, 8> squares{};
    const Sprite* ball = nullptr;
    std::array<Vec2, kBalls> balls{};
    std::array<const Sprite*, 5> flashShapes{};
    std::vector<Flash> flashes;

    PlayField(RenderDevice& device, bool withFlashes) {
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
        // The flash shapes: a rounded square and four right triangles, white, 64 pixels.
        const Corner corners[4] = {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft,
                                   Corner::BottomRight};
        for (int i = 0; i < 5; ++i) {
            Image img(64, 64);
            ImagePainter painter(img);
            if (i == 0)
                painter.FillRoundedRect({2, 2, 60, 60}, 9, {1, 1, 1, 1});
            else
                painter.FillRightTriangle({2, 2, 60, 60}, corners[i - 1], {1, 1, 1, 1}, 5);
            atlas.Add("flash" + std::to_string(i), std::move(img));
        }
        atlas.Build(device);
        for (int i = 0; i < 5; ++i) flashShapes[size_t(i)] = atlas.Find("flash" + std::to_string(i));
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
        // Flashes on the cells at every stage of their fade: held at full size and 1.0,
        // then growing toward 1.7 times the cell while fading out.
        for (int i = 0; withFlashes && i < kFlashes; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const int cell = int(seed % 81);
            const float stage = float((seed >> 8) % 1000) / 1000.0f;
            Flash f;
            f.at = {9 + kCell * 0.5f + kCell * float(cell % kColumns), 120 + kCell * float(cell / kColumns)};
            f.size = (kCell - 4) * (stage < 0.1f ? 1.0f : 1.0f + 0.7f * (stage - 0.1f) / 0.9f);
            f.alpha = stage < 0.1f ? 1.0f : 0.9f * (1.0f - stage);
            f.shape = cell / kColumns == 5 ? 1 + cell % 4 : 0;
            flashes.push_back(f);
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
        for (const Flash& f : flashes) {
            const Sprite* s = flashShapes[size_t(f.shape)];
            device.DrawSprite(s->texture, s->source, f.at, {f.size, f.size}, 0, {1, 1, 1, f.alpha});
        }
        device.EndFrame();
        device.Present();
    }
};

void RunFrames(benchmark::State& state, RenderDevice& device, bool withFlashes = false) {
    PlayField field(device, withFlashes);
    for (int i = 0; i < 3; ++i) field.Draw(device);  // warm: atlas, texts, vertex buffers
    const long news = testing::AllocationCount(), sdl = platform::testing::SdlAllocationCount();
    for (auto _ : state) field.Draw(device);
    state.counters["new/frame"] =
        benchmark::Counter(double(testing::AllocationCount() - news), benchmark::Counter::kAvgIterations);
    state.counters["sdl_alloc/frame"] = benchmark::Counter(
        double(platform::testing::SdlAllocationCount() - sdl), benchmark::Counter::kAvgIterations);
    if (!platform::testing::SdlAllocationsCounted()) state.SetLabel("SDL allocations not counted");
}

void HeadlessSoftware(benchmark::State& state, bool withFlashes, bool ownBlit) {
    Log::SetQuiet(true);
    VideoOptions options;
    options.headless = true;
    auto video = SdlVideo::Create(options);
    if (!video) {
        state.SkipWithError("headless video did not start");
        return;
    }
    SdlRenderDevice& device = video->Device();
    device.SetSoftwareBlit(ownBlit);
    state.SetLabel(ownBlit ? "device's blit" : "SDL's copies");
    device.TakeSpriteCounts();
    RunFrames(state, device, withFlashes);
    const SdlRenderDevice::SpriteCounts counts = device.TakeSpriteCounts();
    // Over the warm-up frames and the timed ones alike: every frame draws the same.
    const double frames = double(state.iterations() + 3);
    state.counters["sprites/frame"] = double(counts.sprites) / frames;
    if (ownBlit) {
        const double pixels = double(counts.blendedPixels) / frames;
        state.counters["blended px/frame"] = pixels;
        // Frame time over the pixels blended (printed with an SI prefix, e.g. 1.2n).
        state.counters["s/px"] = benchmark::Counter(
            pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}

void BM_DrawFrameHeadlessSoftware(benchmark::State& state) {
    HeadlessSoftware(state, false, true);
}
void BM_DrawFrameHeadlessSoftwareSdlCopies(benchmark::State& state) {
    HeadlessSoftware(state, false, false);
}
void BM_DrawFlashFrameHeadlessSoftware(benchmark::State& state) {
    HeadlessSoftware(state, true, true);
}
void BM_DrawFlashFrameHeadlessSoftwareSdlCopies(benchmark::State& state) {
    HeadlessSoftware(state, true, false);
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
BENCHMARK(BM_DrawFrameHeadlessSoftwareSdlCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFlashFrameHeadlessSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFlashFrameHeadlessSoftwareSdlCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameAcceleratedUnbatched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameNullDevice)->Unit(benchmark::kMicrosecond);

}  // namespace
