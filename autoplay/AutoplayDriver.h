#pragma once
// The bot at the table. Once a frame it looks at the play field the way a player looks at
// the screen and does what a player may do:
//   - the board at rest: reads it, picks a shot and aims it through the controller's own
//     touch handlers (press on the aim point, drag, release), within the same limits;
//   - a volley that runs long: presses the come-back button;
//   - the revive offered: declines it, so a lost level is the first square at the bottom;
//   - the level-end screen open: the run is over, won or lost.
// Game-time limits per volley, per level and for the start end a run that would never end
// on its own, as a lose with a reason.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Lookahead.h"
#include "autoplay/RunResult.h"
#include "autoplay/ShotChooser.h"

struct GameControllStatus;

namespace autoplay {

struct DriverSettings {
    double comeBackAfter = 20;  // game seconds into a volley (it is at four times speed from 12 s)
    double volleyLimit = 90;    // a volley not over by then ends the run
    double levelLimit = 3600;   // game seconds for the whole level
    double startLimit = 30;     // for the play scene to come up
    double endLimit = 5;        // after the revive is declined, for the failed screen
    ChooserSettings chooser;
    // With lookahead, the bot plays that many of its best directions out (playOut, given
    // the directions fired so far and the candidates) and fires the best real outcome.
    int32_t lookahead = 0;
    std::function<std::vector<std::optional<PlayedOut>>(const std::vector<platform::Vec2>& fired,
                                                        const std::vector<platform::Vec2>& candidates)>
        playOut;
    // A replay: these directions are fired in order, no other; at rest after the last the
    // run ends open, with how the board stands.
    std::vector<platform::Vec2> fireList;
};

class AutoplayDriver {
public:
    // onDecided runs once, when the run is decided (the runner's stop).
    AutoplayDriver(int32_t level, uint32_t seed, std::function<void()> onDecided,
                   DriverSettings settings = {});
    ~AutoplayDriver();
    AutoplayDriver(const AutoplayDriver&) = delete;
    AutoplayDriver& operator=(const AutoplayDriver&) = delete;

    // After every frame of the runner.
    void AfterFrame();

    bool Finished() const { return finished_; }
    // Ends a run still open (the runner stopped on its own) as a lose with this reason.
    void FinishOpen(const std::string& reason);
    const RunResult& Result() const { return result_; }

private:
    void Begin(const GameControllStatus& play, double now);
    void Fire(const GameControllStatus& play, double now);
    // The direction to fire on this board: the model's, or the best played out.
    platform::Vec2 Decide(const ShotBoard& board);
    void WatchVolley(const GameControllStatus& play, double now);
    void DeclineRevive(double now);
    // withPlay: the score and stars are read from the live controller.
    void Finish(Outcome outcome, const std::string& reason, bool withPlay);

    DriverSettings settings_;
    std::function<void()> onDecided_;
    ShotChooser chooser_;
    RunResult result_;
    bool finished_ = false;
    bool playing_ = false;               // the level is set up and the clock runs
    double startedAt_ = 0;               // game time at the level's start
    double volleyAt_ = -1;               // game time of the volley under way; -1 for none
    double restSince_ = 0;               // game time since the bot last waited for the board to rest
    double declinedAt_ = -1;             // game time the revive was declined; -1 if it was not
    bool calledBack_ = false;            // the come-back button was pressed in this volley
    int refused_ = 0;                    // presses in a row that started no volley
    int64_t hitsBefore_ = 0;             // hits the level's numbered entries needed when the volley left
    std::vector<platform::Vec2> fired_;  // every direction fired, in order
    std::string setUpError_;             // the game's own words when the level could not be set up
    int logSink_ = -1;
};

}  // namespace autoplay
