#pragma once
// The game's runner: reads the command line, sets the engine and its services up, runs
// the frame loop (windowed, or headless at a fixed 1/60 s as fast as the machine allows),
// drives an automation script, and prints the state snapshot.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Options.h"
#include "platform/app/Presentation.h"
#include "platform/app/Script.h"

namespace platform {

class Engine;

struct GameDefinition {
    // Names the data folder (and its environment variable), the log file and the usage.
    std::string name = "game";
    // The options the game reads from Options::extra, for the usage.
    std::vector<GameOption> options;
    // Registers the scenes and loads the first one. Runs once the engine exists.
    std::function<void(Engine&, const Options&)> setup;
    // Called every frame after the engine's frame (services living outside the engine),
    // with the frame's game time, or its own time while the game's time is held.
    std::function<void(float gameDeltaSeconds)> afterFrame;
    // While this answers true (a rewarded video covers the game, as on the phone, where the
    // game stops under it), frames run with the game's time standing still: physics,
    // routines and timers wait, and the back key and letter keys reach nothing. Pointer
    // input still reaches what covers the game.
    std::function<bool()> holdsGameTime;
    // The back key pressed while the game's time is held: it goes here, to what covers
    // the game (a page that the back key closes), instead of to the game.
    std::function<void()> backWhileHeld;
    // Called once when the run ends, after the quit notification, while the scenes are
    // still up (the state can be read).
    std::function<void()> ending;
    // Called once when the run ends, after the scenes are torn down (so the screens
    // switched off by the teardown still reach the services it shuts down).
    std::function<void()> shutdown;
    // Builds the presentation layer; nullptr for none (then a windowed run cannot start).
    std::function<std::unique_ptr<Presentation>(Engine&, const Options&)> makePresentation;
};

class App {
public:
    App();
    ~App();
    static App& Current();

    // The exit status of a start on a data folder another running game holds.
    static constexpr int kFolderInUse = 3;

    // Runs the whole program; returns the process exit status. In a page, a windowed run
    // hands the frames to the browser and does not return.
    int Run(int argc, const char* const* argv, GameDefinition game);

    const Options& GetOptions() const { return options_; }
    Presentation* GetPresentation() const { return presentation_.get(); }

    // Extra members of the state snapshot, under their names ("player", "ads", ...); the
    // same as StateSections::Add, which game code that knows no runner calls.
    void AddStateSection(const std::string& name, std::function<nlohmann::json()> build);
    void AddScriptCommand(const std::string& name, ScriptRunner::CustomCommand command);
    nlohmann::json Snapshot() const;
    // Seconds that went by while the game's time was held; a script's waits count them.
    double HeldSeconds() const { return heldSeconds_; }

    // Stops the loop after the current frame.
    void RequestStop() { stop_ = true; }

private:
    struct Running;

    // Sets the run up; an exit status when it cannot start (or only printed the usage).
    std::optional<int> Start(int argc, const char* const* argv, GameDefinition game);
    // One frame; false once the run is over.
    bool Step();
    // Ends the run; its exit status.
    int Finish();
    static void BrowserFrame(void* app);

    Options options_;
    std::unique_ptr<Running> running_;
    std::unique_ptr<Presentation> presentation_;
    std::vector<std::pair<std::string, ScriptRunner::CustomCommand>> commands_;
    bool stop_ = false;
    double heldSeconds_ = 0;
};

}  // namespace platform
