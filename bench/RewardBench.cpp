// The reward HUD while beans keep arriving and ball rewards keep flying: one frame of
// the game logic (behaviours, the scheduler, tweens) with the balance counting up and
// several "+N" icons in flight, and the same frame drawn on the null device. Counts the
// allocations of the warm frames: C++ operator new, which should stay at zero for the
// logic once the icon pool and the tween slots are warm. Frames with a ball reward paid
// (a service call) or a balance change are counted apart from the plain flying frames.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/interop/NativeClass.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextCache.h"
#include "platform/sdl/SdlText.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/UiRenderer.h"
#include "playfield/shared/GameControllEvents.h"
#include "reward/RedpacketMainUI.h"
#include "reward/RewardPanelParts.h"
#include "reward/bridge/RedpacketSDKManager.h"
#include "shell/GameArt.h"
#include "shell/services/PlayerData.h"
#include "support/AllocationCounter.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60;
constexpr int kHitEvery = 20;    // frames: a paid ball hit every third of a second
constexpr int kBeansEvery = 45;  // frames: beans arrive every three quarters of a second

// The service: ball hits pay 10, cool-downs are long, nothing else is offered.
void FakeService() {
    using interop::NativeMethodTable;
    using interop::Value;
    auto busi = std::make_shared<NativeMethodTable>();
    busi->Add("getBallHitReward", [](const std::vector<Value>&) { return Value(int32_t{10}); });
    for (const char* cd : {"getAirdropRewardCD", "getCDRewardCD", "getAirFloatRewardCD"})
        busi->Add(cd, [](const std::vector<Value>&) { return Value(int64_t{100000}); });
    for (const char* flag : {"isBonusShow", "isTaskOpen", "isRankingOpen"})
        busi->Add(flag, [](const std::vector<Value>&) { return Value(false); });
    interop::RegisterNativeClass(RedpacketSDKManager::kTQBusiSdkClass, busi);
    for (const char* name : {RedpacketSDKManager::kPlayerClass, RedpacketSDKManager::kTQSdkClass,
                             RedpacketSDKManager::kStorageClass, RedpacketSDKManager::kTQAdSdkClass})
        interop::RegisterNativeClass(name, std::make_shared<NativeMethodTable>());
}

class RewardHud {
public:
    RewardHud() {
        Log::SetQuiet(true);
        FakeService();
        GameArt::Paint(atlas_);
        atlas_.Build(device_);
        Screen::width = device_.Width();
        Screen::height = device_.Height();
        engine_.RegisterScene(0, "hud", [this](Scene&) { Build(); });
        engine_.LoadScene(0);
        engine_.Frame(kFrame);
        // The boot object is in the world now: the bridge is made under it.
        if (RedpacketSDKManager* bridge = RedpacketSDKManager::Instance()) bridge->Initialize();
        for (int i = 0; i < 600; ++i) Frame(i, false);  // warm: pool, tween slots, texts
    }
    ~RewardHud() { interop::UnregisterAllNativeClasses(); }

    // One frame; `draw` also draws the HUD on the null device.
    void Frame(long n, bool draw) {
        if (n % kHitEvery == 0) GameControllEvents::evect_BallCollision.Raise({1.5f, 2, 0});
        if (n % kBeansEvery == 0) {
            beans_ += 10;
            PlayerData::Instance().UpdateBeansNum(BeansAddData{10, beans_});
        }
        engine_.Frame(kFrame);
        Tweens().Update(kFrame);
        if (draw) {
            device_.BeginFrame(Color::Rgb(0x14161f));
            ui_.DrawCanvases(device_, atlas_, text_);
            device_.EndFrame();
        }
    }
    int Flying() const { return hud_->mBallRedPacket->_itemPool.countActive(); }

private:
    void Build() {
        GameObject::Create("Bootrap");
        GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 8.9f;
        UiNode canvas = UiBuilder::MakeCanvas("RewardHudCanvas");
        UiBuilder ui(*canvas.Object());
        hud_ = RewardPanelParts::BuildHud(ui);
        hud_->gameObject().SetActive(true);
        hud_->Init();
        hud_->Open();
    }

    Engine engine_;
    NullRenderDevice device_{540, 960};
    SdlText font_;
    TextCache text_{device_, font_};
    SpriteAtlas atlas_;
    UiRenderer ui_;
    RedpacketMainUI* hud_ = nullptr;
    int32_t beans_ = 0;
};

void Run(benchmark::State& state, bool draw) {
    RewardHud hud;
    long n = 600, flyingNews = 0, flyingFrames = 0, flying = 0;
    long hitNews = 0, hitFrames = 0, beansNews = 0, beansFrames = 0;
    for (auto _ : state) {
        const long before = platform::testing::AllocationCount();
        hud.Frame(n, draw);
        const long spent = platform::testing::AllocationCount() - before;
        if (n % kHitEvery == 0) {
            hitNews += spent;
            ++hitFrames;
        } else if (n % kBeansEvery == 0) {
            beansNews += spent;
            ++beansFrames;
        } else {
            flyingNews += spent;
            ++flyingFrames;
        }
        flying += hud.Flying();
        ++n;
    }
    state.counters["new/frame"] = double(flyingNews) / double(flyingFrames ? flyingFrames : 1);
    state.counters["new/hit"] = double(hitNews) / double(hitFrames ? hitFrames : 1);
    state.counters["new/beans"] = double(beansNews) / double(beansFrames ? beansFrames : 1);
    state.counters["icons_flying"] = double(flying) / double(state.iterations() ? state.iterations() : 1);
}

void BM_RewardHudFrame(benchmark::State& state) {
    Run(state, false);
}
void BM_RewardHudFrameDrawn(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(BM_RewardHudFrame)->Iterations(3000);
BENCHMARK(BM_RewardHudFrameDrawn)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
