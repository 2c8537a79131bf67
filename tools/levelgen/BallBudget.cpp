#include "tools/levelgen/BallBudget.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace levelgen {
namespace {

// Rows 0 to 5 of the board: a pickup this low is in the path of almost every volley.
constexpr int kPickupReach = 5;

// The same integer hit totals feed both the check and the search, so that the search's
// answer is exactly the smallest count the check accepts.
struct Demand {
    std::vector<long long> hitsUpTo;    // hits of every brick in rows 0..j
    std::vector<long long> extraBalls;  // balls from pickups, summed over volleys 1..j
};

Demand DemandOf(const Level& level) {
    const int rows = static_cast<int>(level.rows.size());
    Demand demand;
    demand.hitsUpTo.assign(rows, 0);
    demand.extraBalls.assign(rows + 1, 0);
    std::vector<int> pickupsTakenIn(rows + 2, 0);
    long long hits = 0;
    for (int j = 0; j < rows; ++j) {
        for (const Cell& cell : level.rows[j]) {
            if (IsBrick(cell.key)) hits += ShownNumber(cell);
            if (cell.key == Key::PlusBall) ++pickupsTakenIn[std::min(PickupVolley(j), rows + 1)];
        }
        demand.hitsUpTo[j] = hits;
    }
    // Balls from pickups in volley t: those taken in volleys before t. Summed up to volley j.
    long long taken = 0, summed = 0;
    for (int t = 1; t <= rows; ++t) {
        taken += pickupsTakenIn[t - 1];
        summed += taken;
        demand.extraBalls[t] = summed;
    }
    return demand;
}

bool Meets(const Demand& demand, long long startBalls, double hitsPerBall) {
    const int rows = static_cast<int>(demand.hitsUpTo.size());
    for (int j = 0; j < rows; ++j) {
        const int volleys = std::max(j, 1);
        const double balls = static_cast<double>(startBalls * volleys + demand.extraBalls[volleys]);
        if (static_cast<double>(demand.hitsUpTo[j]) > hitsPerBall * balls) return false;
    }
    return true;
}

}  // namespace

int PickupVolley(int row) {
    return std::max(1, row - kPickupReach);
}

bool MeetsDeadlines(const Level& level, int startBalls, double hitsPerBall) {
    return Meets(DemandOf(level), startBalls, hitsPerBall);
}

int NeededBalls(const Level& level, double hitsPerBall) {
    if (!(hitsPerBall > 0)) return 1;
    const Demand demand = DemandOf(level);
    // The bound of the tightest row is a close first guess; the steps make it exact.
    double guess = 1;
    for (size_t j = 0; j < demand.hitsUpTo.size(); ++j) {
        const int volleys = std::max(static_cast<int>(j), 1);
        const double need = (demand.hitsUpTo[j] / hitsPerBall - demand.extraBalls[volleys]) / volleys;
        guess = std::max(guess, std::ceil(need));
    }
    long long balls = static_cast<long long>(guess);
    while (!Meets(demand, balls, hitsPerBall)) ++balls;
    while (balls > 1 && Meets(demand, balls - 1, hitsPerBall)) --balls;
    return static_cast<int>(balls);
}

int StartBallsFor(const Level& level, double hitsPerBall, double slack) {
    const int needed = NeededBalls(level, hitsPerBall);
    return std::max(needed, static_cast<int>(std::ceil(needed * slack)));
}

}  // namespace levelgen
