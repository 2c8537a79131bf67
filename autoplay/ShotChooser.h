#pragma once
// How the bot aims: many directions across what a press on the board can reach, each
// played out on a plain model of the volley, scored, and the best one taken.
//
// The model (VolleyModel): the volley is split into a few groups of balls that fly one
// after the other along the same direction; each group follows one traced path and every
// piece on it takes one hit per ball of the group (never more than its number), breaks at
// zero and, if it is a bomb, blasts its row, column or area. Later groups see the pieces
// the earlier ones broke. Lasers hit their row or column once per ball passing.
//
// The score favours what keeps the level alive: bricks in the bottom row must go this
// turn (the next advance takes them to the loss line), the rows above next; then all
// damage counts a little, and an extra ball is worth a few hits. Once no brick stands in
// the bottom rows the volley's points count as well, as the game scores them (the k-th
// piece a volley breaks is worth 10k, so one volley that breaks many is worth far more
// than several that break a few): that is where stars come from. Seeded noise on the grid
// of directions and on the scores makes different seeds play different games.
#include <cstdint>
#include <utility>
#include <vector>

#include "autoplay/BallPath.h"
#include "autoplay/ShotBoard.h"
#include "platform/foundation/Math.h"
#include "platform/foundation/Random.h"

namespace autoplay {

struct ChooserSettings {
    int angleSamples = 96;   // evenly over the reachable range, the grid shifted at random
    int refineSamples = 16;  // then this many around each direction refined, within one grid step
    int ballGroups = 8;      // the volley as this many groups of balls
    // What keeps the level alive is scored as the mean over a direction and its neighbours
    // this many radians to either side: a shot that saves the level only when aimed to a
    // hair is worth less, since the real balls never fly quite as the model says. Points
    // are scored along the direction alone: a well-aimed shot is worth its jackpot.
    float spread = 0.008f;
    float noise = 0.03f;  // each score times 1 +- this, at random
    // The best few grid directions are each refined (not only the best): a shot that
    // brings a chain of bombs down is often a narrow one beside a broad safe one.
    int refineBest = 4;
    // The volley's points count, this much for every 10 points, once no brick stands in
    // the lowest `safeRows` rows of the board.
    float pointsWeight = 1;
    int32_t safeRows = 2;
    // Every press stays this far inside the touch area's edges and above the aim floor.
    float margin = 0.05f;
    // A person's play (both off by default): the shot is one of the topK best directions
    // of the grid, at random, and the direction fired is off by a Gaussian error of this
    // many radians.
    int topK = 1;
    float aimNoise = 0;
    PathLimits path;
};

// The directions a press can give, as angles in radians from the +x axis: from `low`
// (the flattest to the right) to `high` (the flattest to the left).
struct AngleRange {
    float low = 0;
    float high = 0;
};

struct Shot {
    platform::Vec2 direction;  // unit length
    float score = 0;           // the model's score, without noise
    int32_t hits = 0;          // hits on numbered pieces the model expects of it
    int32_t points = 0;        // the points the model expects of it
};

// What one volley along one direction would do, by the model above.
struct VolleyOutcome {
    std::vector<int32_t> damage;  // hits taken, per piece
    std::vector<uint8_t> broken;  // per piece
    bool extraBall = false;       // a pickup was collected
};

class VolleyModel {
public:
    // Keeps a reference to the board, which must outlive the model.
    VolleyModel(const ShotBoard& board, const ChooserSettings& settings);

    // Plays the volley out along the direction.
    const VolleyOutcome& Play(platform::Vec2 direction);
    // The score of the last Play: what keeps the level alive and, when the board lets it
    // play for points, what the volley scores.
    float Score() const;
    float SafetyScore() const;
    float PointsScore() const;
    // The hits on numbered pieces in the last Play, blasts included.
    int32_t Hits() const;
    // The points the last Play makes as the game scores them: 10 for the first piece it
    // breaks, 20 for the second, and so on (reward squares score nothing).
    int32_t Points() const;
    // Whether the board lets the volley play for points: no brick in the lowest rows.
    bool PlaysForPoints() const { return forPoints_; }

private:
    void Hit(size_t piece, int32_t hits);
    void Break(size_t piece);

    const ShotBoard& board_;
    ChooserSettings settings_;
    PathTracer tracer_;
    BallPath path_;
    std::vector<int32_t> left_;      // hits still needed, per piece
    std::vector<uint8_t> standing_;  // per piece
    VolleyOutcome outcome_;
    bool forPoints_ = false;
};

class ShotChooser {
public:
    explicit ShotChooser(uint32_t seed, ChooserSettings settings = {});

    // The shot to fire. With candidates, also the best `want` shots of distinct peaks, the
    // shot returned first (before any aim error), each the best of its peak's refinement;
    // the peaks looked at are then at least `want`.
    Shot Choose(const ShotBoard& board, std::vector<Shot>* candidates = nullptr, int want = 0);

    const ChooserSettings& Settings() const { return settings_; }

    static AngleRange AllowedAngles(const ShotBoard& board, float margin);
    // Where a finger presses to aim along the direction: far out along it, inside the
    // touch area (the walls and the top wall's face) and above the aim floor.
    static platform::Vec2 PressPoint(const ShotBoard& board, platform::Vec2 direction, float margin);

private:
    // One of the topK best grid angles, at random (scores as noisy as the pick was made on).
    float PickAmongBest(std::vector<std::pair<float, float>>& scored);
    float AimError();
    // The angles to refine around: the best, then the best other peaks of the grid.
    std::vector<float> BestAngles(std::vector<std::pair<float, float>>& scored, float best,
                                  size_t want) const;

    ChooserSettings settings_;
    platform::Random random_;
};

}  // namespace autoplay
