#include "autoplay/ShotChooser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/foundation/StableMath.h"

using platform::Vec2;

namespace autoplay {
namespace {

// ---- What the score counts ----
// A brick left in the bottom row: the next advance takes it to the loss line.
constexpr float kBottomRowLeft = 100;
// A brick broken: a little for any, more the lower it stands (times its urgency).
constexpr float kBreak = 1;
constexpr float kBreakUrgent = 12;
// Hits on a brick, as a share of its number, times its urgency.
constexpr float kDamageUrgent = 6;
// Every hit on a brick brings the end of the level nearer.
constexpr float kDamage = 0.02f;
constexpr float kRewardBreak = 0.5f;
// One more ball in every later volley.
constexpr float kExtraBall = 2;
// Ties between directions that score alike (often: all miss) are broken by this much.
constexpr float kTieNoise = 1e-3f;

// 1 for the bottom row, a quarter for the next, and so on down with the square.
float Urgency(int32_t row) {
    const float r = static_cast<float>(std::max(row, 0) + 1);
    return 1.0f / (r * r);
}

Vec2 Direction(float angle) {
    return {platform::stable::Cos(angle), platform::stable::Sin(angle)};
}

bool SameRow(const Piece& a, const Piece& b, float pitch) {
    return std::fabs(a.centre.y - b.centre.y) < pitch / 2;
}

bool SameColumn(const Piece& a, const Piece& b, float pitch) {
    return std::fabs(a.centre.x - b.centre.x) < pitch / 2;
}

// Whether a blast of the bomb reaches the other piece: its row, its column, both, or the
// three-by-three cells around it.
bool BlastReaches(const Piece& bomb, const Piece& other, float pitch) {
    switch (bomb.kind) {
        case PieceKind::RowBomb:
            return SameRow(bomb, other, pitch);
        case PieceKind::ColumnBomb:
            return SameColumn(bomb, other, pitch);
        case PieceKind::CrossBomb:
            return SameRow(bomb, other, pitch) || SameColumn(bomb, other, pitch);
        case PieceKind::AreaBomb:
            return std::fabs(bomb.centre.x - other.centre.x) < 1.5f * pitch &&
                   std::fabs(bomb.centre.y - other.centre.y) < 1.5f * pitch;
        default:
            return false;
    }
}

bool BeamReaches(const Piece& laser, const Piece& other, float pitch) {
    switch (laser.kind) {
        case PieceKind::RowLaser:
            return SameRow(laser, other, pitch);
        case PieceKind::ColumnLaser:
            return SameColumn(laser, other, pitch);
        case PieceKind::CrossLaser:
            return SameRow(laser, other, pitch) || SameColumn(laser, other, pitch);
        default:
            return false;
    }
}

}  // namespace

// ---- The model of one volley ----

VolleyModel::VolleyModel(const ShotBoard& board, const ChooserSettings& settings)
    : board_(board), settings_(settings), tracer_(board, settings.path) {
    forPoints_ = settings.pointsWeight > 0 &&
                 std::none_of(board.pieces.begin(), board.pieces.end(), [&](const Piece& piece) {
                     return IsBrick(piece.kind) && piece.row < settings.safeRows;
                 });
}

const VolleyOutcome& VolleyModel::Play(Vec2 direction) {
    const size_t count = board_.pieces.size();
    left_.resize(count);
    standing_.assign(count, 1);
    outcome_.damage.assign(count, 0);
    outcome_.broken.assign(count, 0);
    outcome_.extraBall = false;
    for (size_t i = 0; i < count; ++i) left_[i] = std::max(board_.pieces[i].hits, 0);

    const int32_t balls = std::max(board_.balls, 1);
    const int32_t groups = std::clamp(settings_.ballGroups, 1, balls);
    for (int32_t g = 0; g < groups; ++g) {
        const int32_t size = balls / groups + (g < balls % groups ? 1 : 0);
        tracer_.Trace(direction, standing_, path_);
        for (const PathEvent& event : path_.events) {
            if (event.piece < 0) continue;
            const auto i = static_cast<size_t>(event.piece);
            if (!standing_[i]) continue;  // broken earlier on this very path
            const Piece& piece = board_.pieces[i];
            if (event.kind == PathEvent::Kind::Bounce) {
                if (IsNumbered(piece.kind)) Hit(i, size);
                continue;
            }
            if (IsLaser(piece.kind)) {
                for (size_t q = 0; q < count; ++q) {
                    if (standing_[q] && IsNumbered(board_.pieces[q].kind) &&
                        BeamReaches(piece, board_.pieces[q], board_.rowPitch))
                        Hit(q, size);
                }
            } else if (piece.kind == PieceKind::ExtraBall) {
                // The first ball through takes it; it leaves the board.
                outcome_.extraBall = true;
                standing_[i] = 0;
            }
        }
    }
    return outcome_;
}

void VolleyModel::Hit(size_t piece, int32_t hits) {
    const int32_t taken = std::min(left_[piece], hits);
    left_[piece] -= taken;
    outcome_.damage[piece] += taken;
    if (left_[piece] == 0) Break(piece);
}

void VolleyModel::Break(size_t piece) {
    standing_[piece] = 0;
    outcome_.broken[piece] = 1;
    const Piece& bomb = board_.pieces[piece];
    if (!IsBomb(bomb.kind)) return;
    // A blast breaks whatever it reaches outright, and bombs it reaches blast in turn.
    for (size_t q = 0; q < board_.pieces.size(); ++q) {
        if (!standing_[q] || !IsNumbered(board_.pieces[q].kind)) continue;
        if (!BlastReaches(bomb, board_.pieces[q], board_.rowPitch)) continue;
        outcome_.damage[q] += left_[q];
        left_[q] = 0;
        Break(q);
    }
}

float VolleyModel::SafetyScore() const {
    float score = 0;
    for (size_t i = 0; i < board_.pieces.size(); ++i) {
        const Piece& piece = board_.pieces[i];
        if (!IsNumbered(piece.kind)) continue;
        const bool broken = outcome_.broken[i] != 0;
        if (!IsBrick(piece.kind)) {
            if (broken) score += kRewardBreak;
            continue;
        }
        const float urgency = Urgency(piece.row);
        const float damage = static_cast<float>(outcome_.damage[i]);
        if (broken)
            score += kBreak + kBreakUrgent * urgency;
        else if (piece.row <= 0)
            score -= kBottomRowLeft;
        score += kDamageUrgent * urgency * damage / static_cast<float>(std::max(piece.hits, 1));
        score += kDamage * damage;
    }
    if (outcome_.extraBall) score += kExtraBall;
    return score;
}

float VolleyModel::Score() const {
    return SafetyScore() + PointsScore();
}

float VolleyModel::PointsScore() const {
    if (!forPoints_) return 0;
    return settings_.pointsWeight * static_cast<float>(Points()) / 10;
}

int32_t VolleyModel::Points() const {
    int64_t breaks = 0;
    for (size_t i = 0; i < board_.pieces.size(); ++i)
        if (outcome_.broken[i] && IsBrick(board_.pieces[i].kind)) ++breaks;
    return static_cast<int32_t>(5 * breaks * (breaks + 1));
}

int32_t VolleyModel::Hits() const {
    int32_t hits = 0;
    for (int32_t h : outcome_.damage) hits += h;
    return hits;
}

// ---- Choosing ----

ShotChooser::ShotChooser(uint32_t seed, ChooserSettings settings) : settings_(settings), random_(seed) {}

AngleRange ShotChooser::AllowedAngles(const ShotBoard& board, float margin) {
    // A press must be above the aim floor and inside the walls: the flattest aim on each
    // side points at the floor's height right by that side's wall.
    const float rise = std::max(board.aimFloor + margin - board.launch.y, 1e-3f);
    AngleRange range;
    range.low = platform::stable::Atan2(rise, board.arena.right - margin - board.launch.x);
    range.high = platform::stable::Atan2(rise, board.arena.left + margin - board.launch.x);
    return range;
}

Vec2 ShotChooser::PressPoint(const ShotBoard& board, Vec2 direction, float margin) {
    const Vec2 d = direction.Normalized();
    const Vec2 p = board.launch;
    // The farthest point along the aim within the area a press can reach.
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f) t = std::min(t, (board.arena.right - margin - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (board.arena.left + margin - p.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (board.arena.top - margin - p.y) / d.y);
    if (t == std::numeric_limits<float>::max() || t <= 0) return p;
    return p + d * t;
}

Shot ShotChooser::Choose(const ShotBoard& board, std::vector<Shot>* candidates, int want) {
    const AngleRange range = AllowedAngles(board, settings_.margin);
    const int samples = std::max(settings_.angleSamples, 1);
    const float step = (range.high - range.low) / static_cast<float>(samples);
    VolleyModel model(board, settings_);

    float bestAngle = (range.low + range.high) / 2;
    float bestNoisy = -std::numeric_limits<float>::max();
    float bestScore = 0;
    int32_t bestHits = 0, bestPoints = 0;
    float lastNoisy = 0;
    Shot last;
    float lastAngle = 0;
    const auto consider = [&](float angle) {
        angle = std::clamp(angle, range.low, range.high);
        float score = 0;
        int32_t hits = 0, points = 0;
        for (float side : {0.0f, -1.0f, 1.0f}) {
            model.Play(Direction(std::clamp(angle + side * settings_.spread, range.low, range.high)));
            score += model.SafetyScore() / 3;
            if (side == 0) {
                hits = model.Hits();
                points = model.Points();
                score += model.PointsScore();
            }
        }
        const float noisy = score + std::fabs(score) * settings_.noise * random_.NextFloat(-1, 1) +
                            kTieNoise * random_.NextFloat(-1, 1);
        lastNoisy = noisy;
        lastAngle = angle;
        last = {Direction(angle), score, hits, points};
        if (noisy > bestNoisy) {
            bestNoisy = noisy;
            bestScore = score;
            bestHits = hits;
            bestPoints = points;
            bestAngle = angle;
        }
    };

    const float shift = step * random_.NextValue();
    const int topK = std::clamp(settings_.topK, 1, samples);
    std::vector<std::pair<float, float>> scored;  // noisy score and angle of every grid direction
    std::vector<Shot> gridShots;                  // the same directions as shots
    for (int k = 0; k < samples; ++k) {
        consider(range.low + shift + step * static_cast<float>(k));
        scored.emplace_back(lastNoisy, lastAngle);
        gridShots.push_back(last);
    }
    std::vector<float> centres;
    if (topK > 1) {
        // The refinement below starts from the pick, as it would from the best.
        bestAngle = PickAmongBest(scored);
        bestNoisy = -std::numeric_limits<float>::max();
        consider(bestAngle);
        centres.push_back(bestAngle);
    } else {
        const size_t peaks = static_cast<size_t>(std::max(settings_.refineBest, candidates ? want : 1));
        centres = BestAngles(scored, bestAngle, peaks);
    }
    // Each peak's best shot, its noisy score and its angle, for the candidates.
    struct PeakBest {
        float noisy;
        float angle;
        Shot shot;
    };
    std::vector<PeakBest> peakBest;
    const int refine = std::max(settings_.refineSamples, 0);
    for (float centre : centres) {
        PeakBest here{-std::numeric_limits<float>::max(), centre, {Direction(centre), 0, 0, 0}};
        for (size_t k = 0; k < scored.size(); ++k)
            if (scored[k].second == centre) here = {scored[k].first, centre, gridShots[k]};
        for (int k = 0; k < refine; ++k) {
            consider(centre + step * ((static_cast<float>(k) + 0.5f) / static_cast<float>(refine) - 0.5f));
            if (lastNoisy > here.noisy) here = {lastNoisy, lastAngle, last};
        }
        peakBest.push_back(here);
    }

    const Shot chosen{Direction(bestAngle), bestScore, bestHits, bestPoints};
    if (candidates) {
        candidates->assign(1, chosen);
        std::stable_sort(peakBest.begin(), peakBest.end(),
                         [](const PeakBest& a, const PeakBest& b) { return a.noisy > b.noisy; });
        for (const PeakBest& peak : peakBest) {
            if (candidates->size() >= static_cast<size_t>(std::max(want, 1))) break;
            if (peak.angle != bestAngle) candidates->push_back(peak.shot);
        }
    }
    if (settings_.aimNoise > 0) {
        const float aimed = std::clamp(bestAngle + AimError(), range.low, range.high);
        return {Direction(aimed), bestScore, bestHits, bestPoints};
    }
    return chosen;
}

float ShotChooser::PickAmongBest(std::vector<std::pair<float, float>>& scored) {
    const size_t k = std::min(scored.size(), static_cast<size_t>(std::max(settings_.topK, 1)));
    std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(k), scored.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    return scored[static_cast<size_t>(random_.NextInt(0, static_cast<int>(k)))].second;
}

std::vector<float> ShotChooser::BestAngles(std::vector<std::pair<float, float>>& scored, float best,
                                           size_t want) const {
    // The best first (it is what a single refinement would start from), then the next
    // best grid directions, each a peak of its own: a neighbour of one already taken
    // would only refine the same shot again.
    std::vector<float> centres{best};
    if (want == 1 || scored.size() < 3) return centres;
    const size_t n = scored.size();
    std::vector<std::pair<float, float>> peaks;
    for (size_t k = 0; k < n; ++k) {
        const float here = scored[k].first;
        if (k > 0 && scored[k - 1].first > here) continue;
        if (k + 1 < n && scored[k + 1].first > here) continue;
        if (scored[k].second == best) continue;
        peaks.push_back(scored[k]);
    }
    const size_t take = std::min(peaks.size(), want - 1);
    std::partial_sort(peaks.begin(), peaks.begin() + static_cast<std::ptrdiff_t>(take), peaks.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t k = 0; k < take; ++k) centres.push_back(peaks[k].second);
    return centres;
}

float ShotChooser::AimError() {
    // Box-Muller over the chooser's own stream, so a seed gives the same hand every time.
    const float u1 = std::max(random_.NextValue(), 1e-7f);
    const float u2 = random_.NextValue();
    constexpr float kTwoPi = 6.2831853f;
    return settings_.aimNoise * std::sqrt(-2.0f * std::log(u1)) * std::cos(kTwoPi * u2);
}

}  // namespace autoplay
