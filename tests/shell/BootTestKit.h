#pragma once
// Shared by the shell tests: an engine with the real boot scene (scene 0), a play scene
// that only notes it was built (scene 1) and the real menu placeholder (scene 2); the
// recording stand-in of the reward service from the reward tests; a silent sound device
// the tests can ask what played.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/audio/SilentSoundDevice.h"
#include "platform/audio/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/interop/Analytics.h"
#include "platform/interop/GameMessages.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "shell/BootScene.h"
#include "shell/MenuScene.h"
#include "shell/services/HintManager.h"
#include "tests/reward/RewardTestKit.h"

namespace shell_test {

// Where an object is drawn among the canvases: the place of its canvas, back to front
// (-1 when it is on none).
inline int DrawnAt(const platform::GameObject& object) {
    const auto* rect = object.GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    const auto& sorted = platform::Canvas::Sorted();
    const auto at = std::find(sorted.begin(), sorted.end(), canvas);
    return at == sorted.end() ? -1 : static_cast<int>(at - sorted.begin());
}

using reward_test::Journal;

inline constexpr float kFrame = 1.0f / 60.0f;

// A fresh silent device, so every test starts without clips; returned for its play counts.
inline platform::SilentSoundDevice& FreshSilentDevice() {
    auto device = std::make_unique<platform::SilentSoundDevice>();
    platform::SilentSoundDevice& raw = *device;
    platform::SetSoundDevice(std::move(device));
    return raw;
}

// The analytics package, journaling its initialisation with the frame rate set by then.
class InitAnalytics : public reward_test::RecordingAnalytics {
public:
    explicit InitAnalytics(Journal* journal) : RecordingAnalytics(journal), journal_(journal) {}
    void Initialize() override {
        journal_->push_back("analytics:Initialize at " + std::to_string(platform::Time::targetFrameRate) +
                            " fps");
    }

private:
    Journal* journal_;
};

// Resets what the game keeps in statics between runs, sets the services up and registers
// the three scenes. Nothing is loaded: tests load what they need.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        reward_test::ClearGameEvents();
        platform::interop::ClearMessages();
        platform::Prefs().DeleteAll();
        platform::interop::SetAnalyticsBackend(std::make_shared<InitAnalytics>(&journal));
        platform::Time::timeScale = 1;
        sound = &FreshSilentDevice();
        // A new player: no beans, no red dot.
        service.Answer("getBeansAmount", int32_t{0});
        service.Answer("isWithdrawRedotShow", false);
        engine.RegisterScene(BootScene::kBuildIndex, "boot", BootScene::Build);
        engine.RegisterScene(1, "play", [this](platform::Scene&) {
            ++playScenesBuilt;
            journal.push_back("scene 1 built");
        });
        engine.RegisterScene(MenuScene::kBuildIndex, "menu", MenuScene::Build);
    }
    void TearDown() override {
        reward_test::ClearGameEvents();
        platform::interop::ClearMessages();
        platform::interop::SetAnalyticsBackend(nullptr);
        platform::Time::timeScale = 1;
        platform::SetSoundDevice(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Frames until `seconds` of game time have passed (at the current time scale).
    void RunSeconds(double seconds) {
        const double until = platform::Time::time + seconds;
        while (platform::Time::time < until - 1e-9) engine.Frame(kFrame);
    }
    int ActiveScene() const { return engine.ActiveScene() ? engine.ActiveScene()->BuildIndex() : -1; }

    platform::Engine engine;
    Journal journal;
    reward_test::FakeService service{&journal};
    platform::SilentSoundDevice* sound = nullptr;
    int playScenesBuilt = 0;
};

}  // namespace shell_test
