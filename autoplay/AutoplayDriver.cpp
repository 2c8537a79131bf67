#include "autoplay/AutoplayDriver.h"

#include <string>
#include <string_view>
#include <utility>

#include "autoplay/AutoplayCommand.h"
#include "autoplay/BoardReader.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "playfield/ControlEndgame.h"
#include "playfield/GameControllView.h"
#include "playfield/PieceCodes.h"

using platform::Log;
using platform::Time;

namespace autoplay {
namespace {

// The bot's own numbers come from another stream than the game's, so that its choices do
// not shift the game's draws.
constexpr uint32_t kChooserStream = 0x9e3779b9u;
// Presses in a row that start no volley before the bot gives up.
constexpr int kRefusedLimit = 3;

int32_t BricksLeft() {
    int32_t n = 0;
    for (int32_t key : GameControllView::KeysDim())
        if (PieceCode::IsBrick(key)) ++n;
    return n;
}

// Hits still needed by every numbered entry of the level, on the board or to come.
int64_t HitsLeft() {
    int64_t n = 0;
    const auto& keys = GameControllView::KeysDim();
    const auto& values = GameControllView::ValuesDim();
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        n += PieceCode::ShownNumber(keys[i], values[i]);
    }
    return n;
}

std::string Seconds(double s) {
    return std::to_string(static_cast<long long>(s)) + " game seconds";
}

}  // namespace

AutoplayDriver::AutoplayDriver(int32_t level, uint32_t seed, std::function<void()> onDecided,
                               DriverSettings settings)
    : settings_(settings),
      onDecided_(std::move(onDecided)),
      chooser_(seed ^ kChooserStream, settings.chooser) {
    result_.level = level;
    result_.seed = seed;
    // The controller says in the log why a level cannot be set up; that is the reason to
    // give, in its own words.
    logSink_ = Log::AddSink([this](platform::LogLevel level, std::string_view line) {
        if (level == platform::LogLevel::Error && setUpError_.empty() &&
            line.find("cannot be set up") != std::string_view::npos)
            setUpError_ = std::string(line);
    });
}

AutoplayDriver::~AutoplayDriver() {
    if (logSink_ >= 0) Log::RemoveSink(logSink_);
}

void AutoplayDriver::AfterFrame() {
    if (finished_) return;
    const double now = Time::time;
    const GameControllStatus c = GameControllView::Status();
    if (!c.live) {
        if (now > settings_.startLimit)
            Finish(Outcome::Error, "the play scene did not start within " + Seconds(settings_.startLimit),
                   false);
        return;
    }
    if (!playing_) {
        Begin(c, now);
        if (finished_) return;
    }

    if (c.endgameShown) {
        if (ControlEndgame::win)
            Finish(Outcome::Win, "", true);
        else
            Finish(Outcome::Lose, declinedAt_ >= 0 ? "a square reached the bottom" : "the level was lost",
                   true);
        return;
    }
    if (now - startedAt_ > settings_.levelLimit) {
        Finish(Outcome::Lose, "the level was not over within " + Seconds(settings_.levelLimit), true);
        return;
    }
    if (declinedAt_ >= 0) {
        if (now - declinedAt_ > settings_.endLimit)
            Finish(Outcome::Lose, "the revive was declined but the failed screen did not open", true);
        return;
    }
    if (c.reviveShown) {
        DeclineRevive(now);
        return;
    }
    if (volleyAt_ >= 0) {
        if (!c.endTurn) {
            WatchVolley(c, now);
            return;
        }
        volleyAt_ = -1;
        restSince_ = now;
        Log::Debug("autoplay: the volley made " + std::to_string(hitsBefore_ - HitsLeft()) + " hits; score " +
                   std::to_string(c.score) + ", bricks left " + std::to_string(BricksLeft()));
    }
    if (c.endTurn) {
        Fire(c, now);
    } else if (now - restSince_ > settings_.volleyLimit) {
        Finish(Outcome::Lose, "the board did not come to rest within " + Seconds(settings_.volleyLimit),
               true);
    }
}

void AutoplayDriver::Begin(const GameControllStatus& play, double now) {
    playing_ = true;
    startedAt_ = now;
    restSince_ = now;
    result_.bricks = BricksLeft();
    // A level set up is at rest at once; one that could not be set up never is.
    if (!play.endTurn || play.level != result_.level) {
        const std::string why = !setUpError_.empty()
                                    ? setUpError_
                                    : "level " + std::to_string(result_.level) + " could not be set up";
        Finish(Outcome::Error, why, false);
    }
}

void AutoplayDriver::Fire(const GameControllStatus& c, double now) {
    platform::Camera* camera = platform::Camera::Main();
    if (!camera) {
        Finish(Outcome::Error, "the play scene has no camera to aim through", true);
        return;
    }
    const ShotBoard board = ReadBoard(c);
    if (!settings_.fireList.empty() && static_cast<size_t>(result_.turns) >= settings_.fireList.size()) {
        // The replay is over: how the board stands now is its outcome.
        for (const Piece& piece : board.pieces) {
            if (!IsBrick(piece.kind)) continue;
            if (piece.row <= 0) ++result_.bottomRow;
            if (piece.row < settings_.chooser.safeRows) ++result_.lowRows;
        }
        Finish(Outcome::Open, "", true);
        return;
    }
    const platform::Vec2 direction =
        settings_.fireList.empty() ? Decide(board) : settings_.fireList[static_cast<size_t>(result_.turns)];
    const platform::Vec2 press = ShotChooser::PressPoint(board, direction, chooser_.Settings().margin);

    // The finger over the aim point, down, a drag that stays there, and up: the touch
    // area's own calls into the controller, which takes the direction from where the
    // finger is, with the limits a player has.
    platform::Input().InjectPointer(platform::PointerAction::Move, camera->WorldToScreen(press));
    if (!GameControllView::AimAndRelease()) {
        if (++refused_ >= kRefusedLimit) Finish(Outcome::Lose, "the controller took no aim", true);
        return;
    }
    refused_ = 0;
    fired_.push_back(direction);
    ++result_.turns;
    hitsBefore_ = HitsLeft();
    volleyAt_ = now;
    calledBack_ = false;
    Log::Debug("autoplay: volley " + std::to_string(result_.turns) + " of " + std::to_string(board.balls) +
               " balls towards " + FireListText({direction}));
}

platform::Vec2 AutoplayDriver::Decide(const ShotBoard& board) {
    if (settings_.lookahead <= 0 || !settings_.playOut) {
        const Shot shot = chooser_.Choose(board);
        Log::Debug("autoplay: model score " + std::to_string(shot.score) + " for " +
                   std::to_string(shot.hits) + " hits and " + std::to_string(shot.points) + " points");
        return shot.direction;
    }
    std::vector<Shot> candidates;
    const Shot shot = chooser_.Choose(board, &candidates, settings_.lookahead);
    if (candidates.size() < 2) return shot.direction;
    std::vector<platform::Vec2> directions;
    for (const Shot& candidate : candidates) directions.push_back(candidate.direction);
    const std::vector<std::optional<PlayedOut>> outcomes = settings_.playOut(fired_, directions);
    const size_t pick = PickPlayedOut(outcomes);
    if (pick < outcomes.size() && outcomes[pick])
        Log::Debug("autoplay: direction " + std::to_string(pick + 1) + " of " +
                   std::to_string(directions.size()) + " played out best: score " +
                   std::to_string(outcomes[pick]->score) + ", " + std::to_string(outcomes[pick]->lowRows) +
                   " bricks low");
    return pick < directions.size() ? directions[pick] : shot.direction;
}

void AutoplayDriver::WatchVolley(const GameControllStatus& c, double now) {
    const double running = now - volleyAt_;
    // The player's come-back button, for a volley that bounces about for too long.
    if (!calledBack_ && running > settings_.comeBackAfter && c.comeBackShown) {
        calledBack_ = true;
        ++result_.comeBacks;
        GameControllView::ButtonBallComeBack();
    }
    if (running > settings_.volleyLimit)
        Finish(Outcome::Lose, "a volley did not end within " + Seconds(settings_.volleyLimit), true);
}

void AutoplayDriver::DeclineRevive(double now) {
    // The bot never watches the revive video: a lose is the first square at the bottom,
    // so the results say how hard the level itself is.
    declinedAt_ = now;
    GameControllView::DeclineRevive();
}

void AutoplayDriver::Finish(Outcome outcome, const std::string& reason, bool withPlay) {
    if (finished_) return;
    finished_ = true;
    result_.outcome = outcome;
    result_.reason = reason;
    if (playing_) result_.simSeconds = Time::time - startedAt_;
    result_.bricksLeft = BricksLeft();
    if (const GameControllStatus c = GameControllView::Status(); withPlay && c.live) {
        result_.score = c.score;
        // The level-end screen lights the stars reached on a win, and none on a loss.
        result_.stars = outcome == Outcome::Win && c.star >= 1 && c.star <= 3 ? c.star : 0;
    }
    Log::Debug("autoplay: " + std::string(OutcomeName(outcome)) + (reason.empty() ? "" : ": " + reason));
    if (onDecided_) onDecided_();
}

void AutoplayDriver::FinishOpen(const std::string& reason) {
    Finish(Outcome::Lose, reason, true);
}

}  // namespace autoplay
