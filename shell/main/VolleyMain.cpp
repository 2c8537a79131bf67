// Volley: the program. Sets up the runner with the game's scenes, art and services.
//
//   main            the runner: presentation, set-up, stand-in every frame, shutdown
//   SetUpGame       scenes 0 boot, 1 play, 2 menu; boot first
//   SetUpDemo       --demo: the engine demo alone as scene 1 (headless, it reports and
//                   stops after 10 s)
//   --autoplay N    the bot plays level N and prints one result line (autoplay/)
//   --bake-art FILE the art painted once into a file the start loads (shell/BakedArt)
//   AddAutomation   script commands and snapshot sections for tests and bug reports:
//                     sdk [JSON]        a service envelope to the receiver, as the service sends it
//                                       (nothing: an empty message)
//                     ad SCENE [other]  a rewarded video through the ad facade
//                     "player"          the bean balance and the withdrawal red dot
//                     "ads"             the playing video and the outcomes heard so far
#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/GameADManager.h"
#include "autoplay/Autoplay.h"
#include "autoplay/AutoplayCommand.h"
#include "platform/app/App.h"
#include "platform/app/SdlPresentation.h"
#include "platform/core/Engine.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/interop/GameMessages.h"
#include "playfield/scene/PlayScene.h"
#include "reward/RewardAutomation.h"
#include "reward/TQSdkCallback.h"
#include "reward/WithdrawalAutomation.h"
#include "service/GamePlayerClass.h"
#include "service/LocalPageOverlay.h"
#include "service/StandIn.h"
#include "service/VideoOverlay.h"
#include "shell/BakedArt.h"
#include "shell/BootScene.h"
#include "shell/DemoScene.h"
#include "shell/MenuScene.h"
#include "shell/ShellAutomation.h"
#include "shell/services/PlayerData.h"

namespace {

// How long the headless demo runs before it reports and stops.
constexpr float kHeadlessDemoSeconds = 10;
constexpr int kPlaySceneIndex = 1;

bool HasOption(const platform::Options& options, const char* name) {
    return std::find(options.extra.begin(), options.extra.end(), name) != options.extra.end();
}

// The outcomes of rewarded videos as the game's screens hear them, in arrival order.
struct AdOutcomes {
    std::vector<std::string> succeeded;
    std::vector<std::string> failed;

    void OnSucceeded(const std::string& scene) {
        platform::Log::Debug("automation: rewarded video succeeded: " + scene);
        succeeded.push_back(scene);
    }
    void OnFailed(const std::string& scene) {
        platform::Log::Debug("automation: rewarded video failed: " + scene);
        failed.push_back(scene);
    }
};
AdOutcomes gAdOutcomes;

void AddAutomation() {
    platform::App& app = platform::App::Current();
    app.AddScriptCommand("sdk", [](const platform::ScriptCommand& command, std::string&) {
        // Queued like the service's own answers; the runner delivers it after the next frame.
        // Nothing after the word is an empty message, which the service can send too.
        platform::interop::SendMessageToGame(TQSdkCallback::kObjectName, TQSdkCallback::kMethodName,
                                             command.rest);
        return true;
    });
    app.AddScriptCommand("ad", [](const platform::ScriptCommand& command, std::string& error) {
        if (command.args.empty() || command.args.size() > 2 ||
            (command.args.size() == 2 && command.args[1] != "other")) {
            error = "needs SCENE [other]";
            return false;
        }
        GameADManager* ads = GameADManager::instance();
        if (!ads) {
            error = "no ad facade (no boot object)";
            return false;
        }
        ads->ShowAwardVideo(command.args[0], command.args.size() == 2);
        return true;
    });

    GameADManager::eventAwardVideoCallBack.Remove(&gAdOutcomes, &AdOutcomes::OnSucceeded);
    GameADManager::eventAwardVideoCallBack.Add(&gAdOutcomes, &AdOutcomes::OnSucceeded);
    GameADManager::eventAwardVideoFailCallBack.Remove(&gAdOutcomes, &AdOutcomes::OnFailed);
    GameADManager::eventAwardVideoFailCallBack.Add(&gAdOutcomes, &AdOutcomes::OnFailed);

    app.AddStateSection("player", [] {
        const PlayerData& player = PlayerData::Instance();
        return nlohmann::json{{"Beans", player.Beans()},
                              {"RedpackedPointState", player.RedpackedPointState()}};
    });
    app.AddStateSection("ads", [] {
        nlohmann::json video = nullptr;
        if (std::optional<service::VideoState> playing = service::StandIn::CurrentVideo())
            video = {{"adId", playing->adId}, {"remainingSeconds", playing->remainingSeconds}};
        return nlohmann::json{
            {"video", video}, {"succeeded", gAdOutcomes.succeeded}, {"failed", gAdOutcomes.failed}};
    });
}

void SetUpGame(platform::Engine& engine, const platform::Options& options) {
    if (options.level) PlayScene::StartOnLevel(*options.level);
    engine.RegisterScene(BootScene::kBuildIndex, "boot", BootScene::Build);
    engine.RegisterScene(kPlaySceneIndex, "play", PlayScene::Build);
    engine.RegisterScene(MenuScene::kBuildIndex, "menu", MenuScene::Build);
    engine.LoadScene(BootScene::kBuildIndex);
    AddAutomation();
    RewardAutomation::AddRewardAutomation();
    AddWithdrawalAutomation();
    AddShellAutomation();
}

void SetUpDemo(platform::Engine& engine, const platform::Options& options) {
    const float demoSeconds = options.headless && !options.script ? kHeadlessDemoSeconds : 0;
    engine.RegisterScene(kPlaySceneIndex, "play",
                         [demoSeconds](platform::Scene& scene) { DemoScene::Build(scene, demoSeconds); });
    engine.LoadScene(kPlaySceneIndex);
}

}  // namespace

int main(int argc, char** argv) {
    platform::GameDefinition game;
    game.name = "volley";
    game.options = {
        {"--autoplay LEVEL", "the bot plays LEVEL headless and prints one result line"},
        {"--aim-noise DEG", "with --autoplay: the bot aims off by a Gaussian error of DEG degrees"},
        {"--top-k K", "with --autoplay: the bot fires one of its K best directions, at random"},
        {"--lookahead N",
         "with --autoplay: the bot plays its N best directions out in the game before it fires"},
        {"--fire-list LIST", "with --autoplay: a replay that fires these directions and reports the board"},
        {"--demo", "the engine demo instead of the game"},
        {"--bake-art FILE",
         "paint the game's art into FILE, its sounds beside it, and stop (the build does this; loaded at "
         "start)"},
    };
    game.setup = [](platform::Engine& engine, const platform::Options& options) {
        // Before the scenes: boot calls into the service on its first frame.
        service::StandInOptions standIn;
#ifdef __EMSCRIPTEN__
        standIn.desktopNotifications = false;  // a page logs its reminders
#else
        standIn.desktopNotifications = !options.headless;  // reminders on the desktop when windowed
#endif
        service::StandIn::Install(platform::DataFolder::Path(),
                                  platform::Resources::DefaultDataDir() + "/service_rules.json", standIn);
        service::RegisterGamePlayerClass();
        if (HasOption(options, "--demo"))
            SetUpDemo(engine, options);
        else
            SetUpGame(engine, options);
        // After the first scene is in: the overlays are roots of it, kept from then on.
        service::VideoOverlay::Create();
        service::LocalPageOverlay::Create();
    };
    game.afterFrame = [](float gameDelta) { service::StandIn::Update(gameDelta); };
    // A video or the service's page covers the game: on the phone the game stops under it.
    game.holdsGameTime = [] {
        return service::StandIn::CurrentVideo().has_value() || service::StandIn::IsDailyBonusPageOpen();
    };
    // The back key closes the service's page, as on the phone; a video ignores it.
    game.backWhileHeld = [] {
        if (!service::StandIn::CurrentVideo()) service::StandIn::CloseDailyBonusPage();
    };
    game.shutdown = [] {
        service::StandIn::Uninstall();
        service::UnregisterGamePlayerClass();
    };
    game.makePresentation = [](platform::Engine& engine,
                               const platform::Options& options) -> std::unique_ptr<platform::Presentation> {
        return platform::SdlPresentation::Create(engine, options, "Volley", BakedArt::LoadOrPaint);
    };
    if (BakedArt::Requested(argc, argv)) return BakedArt::Run(argc, argv);
    if (autoplay::Requested(argc, argv)) return autoplay::Run(argc, argv, std::move(game));
    // The bot's own options mean nothing to a player's game: a run that names them wants the bot.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        for (const char* botOnly : {autoplay::kLookaheadOption, autoplay::kFireListOption}) {
            if (word == botOnly || word.rfind(std::string(botOnly) + "=", 0) == 0) {
                std::fprintf(stderr, "volley: %s goes only with %s\n", botOnly, autoplay::kOption);
                return 2;
            }
        }
    }
#ifdef __EMSCRIPTEN__
    // In a page the frames run after main has handed control back to the browser.
    static platform::App app;
#else
    platform::App app;
#endif
    return app.Run(argc, argv, std::move(game));
}
