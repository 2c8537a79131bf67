#include "platform/app/App.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/app/MessageDelivery.h"
#include "platform/app/ObjectPath.h"
#include "platform/audio/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateSections.h"
#include "platform/core/Time.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/Resources.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/tween/Tweens.h"

namespace platform {
namespace {

App* gApp = nullptr;

// Moves the game's tweens once a frame, after the behaviours and routines.
class TweenSystem : public EngineSystem {
public:
    void LateUpdate(float dt) override { Tweens().Update(dt); }
};

// The script's view of the running game.
class RunningGame : public ScriptHost {
public:
    explicit RunningGame(App& app) : app_(app) {}

    void Pointer(PointerPhase phase, Vec2 screen) override {
        if (auto* p = app_.GetPresentation()) p->InjectPointer(phase, screen);
    }
    Vec2 WorldToScreen(Vec2 world) override {
        auto* p = app_.GetPresentation();
        return p ? p->WorldToScreen(world) : world;
    }
    void Back() override {
        if (auto* p = app_.GetPresentation()) p->InjectBack();
    }
    void Focus(bool lost) override { Input().InjectBackground(lost); }
    bool Click(const std::string& path, std::string& error) override {
        GameObject* object = FindByPath(path);
        if (!object) {
            error = "no active object at this path";
            return false;
        }
        auto* p = app_.GetPresentation();
        if (!p) {
            error = "nothing to click without a presentation";
            return false;
        }
        return p->Click(*object, error);
    }
    nlohmann::json Describe(const std::string& path) override {
        nlohmann::json out = {{"path", path}};
        GameObject* object = FindByPath(path, /*activeOnly=*/false);
        out["found"] = object != nullptr;
        if (object) {
            out["active"] = object->ActiveInHierarchy();
            if (auto* p = app_.GetPresentation()) p->Describe(*object, out);
        }
        return out;
    }
    nlohmann::json Snapshot() override { return app_.Snapshot(); }
    bool Screenshot(const std::string& file, std::string& error) override {
        auto* p = app_.GetPresentation();
        if (!p) {
            error = "nothing is drawn without a presentation";
            return false;
        }
        return p->Screenshot(file, error);
    }
    void SetPreference(const std::string& key, const std::string& value) override {
        // A whole number is stored as an integer, another number as a float, the rest as text.
        char* end = nullptr;
        long asLong = std::strtol(value.c_str(), &end, 10);
        if (!value.empty() && *end == '\0') {
            Prefs().SetInt(key, static_cast<int>(asLong));
            return;
        }
        float asFloat = std::strtof(value.c_str(), &end);
        if (!value.empty() && *end == '\0') {
            Prefs().SetFloat(key, asFloat);
            return;
        }
        Prefs().SetString(key, value);
    }
    // The time of a held frame counts too: "waitsec 6" over a five-second video ends.
    double GameTime() override { return Time::time + app_.HeldSeconds(); }
    void Print(const std::string& line) override {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    }

private:
    // The presentation is asked for at each call rather than kept, because Run makes this host
    // before the presentation exists.
    App& app_;
};

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Needs Run to have begun: before that `gApp` is null, and Run clears it again at its end.
App& App::Current() {
    return *gApp;
}

void App::AddStateSection(const std::string& name, std::function<nlohmann::json()> build) {
    StateSections::Add(name, std::move(build));
}

void App::AddScriptCommand(const std::string& name, ScriptRunner::CustomCommand command) {
    commands_.emplace_back(name, std::move(command));
}

nlohmann::json App::Snapshot() const {
    nlohmann::json snap;
    Scene* scene = Engine::Exists() ? Engine::Current().ActiveScene() : nullptr;
    snap["scene"] = scene ? scene->BuildIndex() : -1;
    snap["frame"] = Time::frameCount;
    snap["time"] = Time::time;
    nlohmann::json prefs = nlohmann::json::object();
    // Not a structured binding: Clang 14 cannot capture one in the lambda.
    for (const auto& entry : Prefs().Entries()) {
        const std::string& key = entry.first;
        std::visit([&prefs, &key](const auto& v) { prefs[key] = v; }, entry.second);
    }
    snap["prefs"] = std::move(prefs);
    StateSections::BuildInto(snap);
    return snap;
}

// What lives for the whole run, on the heap: in a page the frames run after Run has
// returned to the browser, one at a time.
struct App::Running {
    explicit Running(App& app, GameDefinition definition)
        : game(std::move(definition)), host(app), physics(engine) {}

    GameDefinition game;
    RunningGame host;
    std::unique_ptr<ScriptRunner> script;
    Engine engine;
    PhysicsWorld physics;
    TweenSystem tweens;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    long long frames = 0;
    int status = 0;
};

App::App() = default;
App::~App() = default;

int App::Run(int argc, const char* const* argv, GameDefinition game) {
    if (std::optional<int> refused = Start(argc, argv, std::move(game))) return *refused;
#ifdef __EMSCRIPTEN__
    // The browser calls a frame at a time and paints between them; nothing after this
    // line runs (the page keeps the program alive until it asks to stop, see BrowserFrame).
    if (!options_.headless) emscripten_set_main_loop_arg(&App::BrowserFrame, this, 0, 1);
#endif
    while (Step()) {
    }
    return Finish();
}

std::optional<int> App::Start(int argc, const char* const* argv, GameDefinition game) {
    gApp = this;
    std::string error;
    std::optional<Options> parsed = Options::Parse(argc, argv, error, game.name);
    if (parsed && !parsed->help && !parsed->OnlyKnownExtras(game.options, error)) parsed.reset();
    if (!parsed) {
        std::fprintf(stderr, "%s: %s\n%s", game.name.c_str(), error.c_str(),
                     Options::Usage(game.name, game.options).c_str());
        return 2;
    }
    if (parsed->help) {
        std::fprintf(stdout, "%s", Options::Usage(game.name, game.options).c_str());
        return 0;
    }
    options_ = *parsed;

    // Standard error carries the errors; the debug lines go to the log file, and to
    // standard error too only when asked for. (Finding the folder says where it is in a
    // line of its own, before the file is open: written again once it is.)
    Log::SetQuiet(!options_.verbose);
    std::string dataDir = DataFolder::Resolve(options_.dataDir, game.name);
    // Before anything of the folder is opened, its log included.
    std::string busy;
    if (!DataFolder::Lock(dataDir, game.name, busy)) {
        std::fprintf(stderr, "%s: %s\n", game.name.c_str(), busy.c_str());
        return kFolderInUse;
    }
    Log::SetFile(dataDir + "/" + game.name + ".log");
    if (!options_.verbose) Log::Debug("data folder: " + dataDir);
    if (options_.seed) Random::Seed(*options_.seed);
    std::vector<std::string> search;
    if (options_.resourceDir) search.push_back(*options_.resourceDir);
    search.push_back(Resources::DefaultDataDir());
    Resources::SetSearchPath(search);
    Prefs().Open(dataDir + "/prefs.db");

    std::optional<std::string> scriptText;
    if (options_.script) {
        scriptText = ReadFile(*options_.script);
        if (!scriptText) {
            std::fprintf(stderr, "cannot read script %s\n", options_.script->c_str());
            return 2;
        }
    }
    running_ = std::make_unique<Running>(*this, std::move(game));
    Running& run = *running_;
    if (scriptText) run.script = std::make_unique<ScriptRunner>(ScriptRunner::Parse(*scriptText), run.host);

    run.engine.AddSystem(&run.tweens);
    if (run.game.makePresentation) presentation_ = run.game.makePresentation(run.engine, options_);
    if (!presentation_ && !options_.headless) {
        std::fprintf(stderr, "no window could be opened (is there a display?); try --headless\n");
        return 1;
    }
    if (run.game.setup) run.game.setup(run.engine, options_);
    if (run.script) {
        for (auto& [name, command] : commands_) run.script->AddCommand(name, command);
        if (!run.script->Validate()) {
            std::fprintf(stderr, "%s\n", run.script->Message().c_str());
            run.status = 1;
            stop_ = true;
        }
    }
    return std::nullopt;
}

int App::Finish() {
    Running& run = *running_;
    Engine& engine = run.engine;
    GameDefinition& game = run.game;
    engine.NotifyQuit();
    if (game.ending) game.ending();
    // The state as the run ended, before the scenes go.
    if (options_.dumpState)
        std::fprintf(stdout, "%s\n",
                     Snapshot().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    std::fflush(stdout);
    // The scenes go before the game's services: screens switched off now still report
    // to them (every window shown is reported closed).
    Tweens().KillAll();
    engine.Teardown();
    if (game.shutdown) game.shutdown();
    Prefs().Save();
    presentation_.reset();
    const int status = run.status;
    running_.reset();
    Prefs().Close();
    Log::SetFile("");
    Log::SetQuiet(false);
    StateSections::Clear();
    gApp = nullptr;
    return status;
}

#ifdef __EMSCRIPTEN__
void App::BrowserFrame(void* app) {
    auto* self = static_cast<App*>(app);
    if (self->Step()) return;
    emscripten_cancel_main_loop();
    const int status = self->Finish();
    // The page hears that the game has stopped (a quit, or a script's end).
    EM_ASM(
        {
            if (Module.onGameStopped) Module.onGameStopped($0);
        },
        status);
}
#endif

bool App::Step() {
    using Clock = std::chrono::steady_clock;
    constexpr float kHeadlessFrame = 1.0f / 60.0f;
    Running& run = *running_;
    Engine& engine = run.engine;
    ScriptRunner* script = run.script.get();
    if (stop_) return false;
    if (options_.frames && run.frames >= *options_.frames) return false;
    if (presentation_) {
        presentation_->PollInput();
        if (presentation_->QuitRequested()) return false;
    }
    if (script) {
        ScriptRunner::State state = script->BeforeFrame();
        if (state == ScriptRunner::State::Failed) {
            std::fprintf(stderr, "%s\n", script->Message().c_str());
            run.status = 1;
            return false;
        }
        // A finished script ends a headless run; in a window the player plays on.
        if (state == ScriptRunner::State::Quit) return false;
        if (state == ScriptRunner::State::Finished && options_.headless) return false;
    }
    float dt = kHeadlessFrame;
    if (!options_.headless) {
        auto now = Clock::now();
        dt = std::chrono::duration<float>(now - run.last).count();
        run.last = now;
        if (dt > 0.1f) dt = 0.1f;  // after a stall, play on instead of catching up
    }
    // The window went to the background or came back (focus, minimise): told to the
    // behaviours before the frame, as the phone tells them.
    if (Input().backgroundChanged) engine.NotifyPause(Input().inBackground);
    GameDefinition& game = run.game;
    const bool held = game.holdsGameTime && game.holdsGameTime();
    if (held) {
        // The keys belong to what covers the game. The time scale is the game's own
        // again after the frame, unless the game changed it meanwhile.
        if (Input().backPressed && game.backWhileHeld) game.backWhileHeld();
        Input().backPressed = false;
        Input().lettersDown = 0;
        const float scale = Time::timeScale;
        Time::timeScale = 0;
        engine.Frame(dt);
        if (Time::timeScale == 0) Time::timeScale = scale;
        heldSeconds_ += dt;
    } else {
        engine.Frame(dt);
    }
    Sound().Update(dt);  // sounds run on the frame clock: they play on while paused
    if (game.afterFrame) game.afterFrame(held ? dt : Time::deltaTime);
    DeliverPendingMessages();  // between frames, on the main thread
    ++run.frames;
    if (engine.QuitRequested()) return false;
    if (presentation_ && !options_.headless) {
        presentation_->Draw();
#ifndef __EMSCRIPTEN__
        // Vsync paces most windows; this keeps the rest near the target frame rate. (A page
        // is paced by the browser, which calls one frame a screen refresh.)
        if (Time::targetFrameRate > 0) {
            auto frameEnd = run.last + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(1.0 / Time::targetFrameRate));
            std::this_thread::sleep_until(frameEnd);
        }
#endif
    }
    return true;
}

}  // namespace platform
