// The level map while it scrolls: the real menu scene (500 levels, 100 rows on the
// recycling list), its content moved every frame as a fast flick would (3000 units a
// second, back and forth over the whole map), then one engine frame and the whole canvas
// drawn on the null device (every drawing call made, no pixel touched). Before timing, the
// map is swept once down and up, so every row and number has been seen.
//
// Reports the time of a frame and the allocations of a warm frame, counted over every form of
// operator new (plain, array, no-throw, aligned) and SDL's own; the goal is
// under 1 ms and none.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Screen.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextCache.h"
#include "platform/sdl/SdlText.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/UiRenderer.h"
#include "shell/GameArt.h"
#include "shell/LevelMap.h"
#include "shell/MenuScene.h"
#include "support/AllocationCounter.h"
#include "support/SdlAllocationCounter.h"
#include "ui/UIDynamic.h"

namespace {}  // namespace

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60;
constexpr float kFlickSpeed = 3000;  // canvas units a second

class MapScene {
public:
    MapScene() {
        Log::SetQuiet(true);
        Screen::width = device_.Width();
        Screen::height = device_.Height();
        GameArt::Paint(atlas_);
        atlas_.Build(device_);
        // A player halfway through: levels up to 250 open, with stars of all counts.
        Prefs().DeleteAll();
        Prefs().SetInt("b", 250);
        for (int level = 1; level < 250; ++level) Prefs().SetInt(std::to_string(level), level % 4);
        engine_.RegisterScene(MenuScene::kBuildIndex, "menu", MenuScene::Build);
        engine_.LoadScene(MenuScene::kBuildIndex);
        engine_.Frame(kFrame);
        map_ = GameObject::FindObjectOfType<LevelMap>();
        scroll_ = map_ && map_->list ? map_->list->scrollRect.Get() : nullptr;
        if (scroll_) scroll_->inertia = false;
    }
    ~MapScene() { atlas_.Release(); }

    bool Ready() const { return scroll_ != nullptr; }
    int RowObjects() const { return map_->list->CreatedCount(); }
    // Ends of the map reached so far.
    int Turns() const { return turns_; }

    // One frame of the flick: the content moves, the engine runs, the canvas is drawn.
    void Frame() {
        const float max = scroll_->MaxScrollOffset();
        offset_ += direction_ * kFlickSpeed * kFrame;
        if (offset_ >= max || offset_ <= 0) {
            direction_ = -direction_;
            offset_ = offset_ <= 0 ? 0 : max;
            ++turns_;
        }
        scroll_->SetScrollOffset(offset_);
        engine_.Frame(kFrame);
        device_.BeginFrame(Color::Rgb(0x1d2136));
        ui_.DrawCanvases(device_, atlas_, text_);
        device_.EndFrame();
    }
    // Down to the end of the map and back to its start.
    void SweepOnce() {
        const int until = turns_ + 2;
        while (turns_ < until) Frame();
    }

private:
    NullRenderDevice device_{540, 960};
    SdlText font_;
    TextCache text_{device_, font_};
    SpriteAtlas atlas_;
    UiRenderer ui_;
    Engine engine_;
    LevelMap* map_ = nullptr;
    ScrollRect* scroll_ = nullptr;
    float offset_ = 0;
    float direction_ = 1;
    int turns_ = 0;
};

void BM_LevelMapScrollNullDevice(benchmark::State& state) {
    MapScene scene;
    if (!scene.Ready()) {
        state.SkipWithError("no level map in the menu scene");
        return;
    }
    scene.SweepOnce();
    const long newsBefore = platform::testing::AllocationCount();
    const long sdlBefore = platform::testing::SdlAllocationCount();
    for (auto _ : state) scene.Frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(platform::testing::AllocationCount() - newsBefore) / frames;
    state.counters["sdl_allocs_per_frame"] =
        static_cast<double>(platform::testing::SdlAllocationCount() - sdlBefore) / frames;
    state.counters["sdl_counting"] = platform::testing::SdlAllocationsCounted() ? 1 : 0;
    state.counters["row_objects"] = scene.RowObjects();
    state.counters["map_ends_reached"] = scene.Turns();
}
BENCHMARK(BM_LevelMapScrollNullDevice)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
