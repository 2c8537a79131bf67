#include "autoplay/BallPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "playfield/BallControll.h"

using platform::Vec2;

namespace autoplay {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// After a bounce the ball is set this far off the surface, so the next line does not
// start on it.
constexpr float kNudge = 1e-4f;
// The game's anti-flat rule comes on every fifth contact.
constexpr int kUnstickEvery = 5;

Vec2 Reflect(Vec2 v, Vec2 n) {
    return v - n * (2 * Vec2::Dot(v, n));
}

// The entry distance of a ray into a circle, if it enters within maxT from outside.
bool EnterCircle(Vec2 p, Vec2 d, Vec2 centre, float radius, float maxT, float& t) {
    const Vec2 f = p - centre;
    const float c = Vec2::Dot(f, f) - radius * radius;
    if (c <= 0) return false;  // already inside: not an entry
    const float b = Vec2::Dot(f, d);
    if (b >= 0) return false;  // moving away
    const float disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0 && t <= maxT;
}

// A slab test of the ray against the box; true when it may meet it before maxT.
bool MayReach(Vec2 p, Vec2 d, float minX, float minY, float maxX, float maxY, float maxT) {
    float t0 = 0, t1 = maxT;
    const float lo[2] = {minX, minY};
    const float hi[2] = {maxX, maxY};
    const float o[2] = {p.x, p.y};
    const float v[2] = {d.x, d.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(v[axis]) < 1e-9f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float a = (lo[axis] - o[axis]) / v[axis];
        float b = (hi[axis] - o[axis]) / v[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

bool SweepDisc(Vec2 p, Vec2 d, float r, const std::vector<Vec2>& outline, float maxT, float& t,
               Vec2& normal) {
    const size_t n = outline.size();
    if (n < 3) return false;
    float best = kInfinity;
    Vec2 bestNormal;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % n];
        const Vec2 e = b - a;
        const float len2 = e.LengthSquared();
        if (len2 <= 0) continue;
        // Outward for a counter-clockwise outline.
        const Vec2 out = Vec2{e.y, -e.x} / std::sqrt(len2);
        const float towards = Vec2::Dot(d, out);
        if (towards < 0) {
            const float gap = Vec2::Dot(p - a, out) - r;
            if (gap >= 0) {
                const float te = gap / -towards;
                if (te < best && te <= maxT) {
                    const float s = Vec2::Dot(p + d * te - a, e) / len2;
                    if (s >= 0 && s <= 1) {
                        best = te;
                        bestNormal = out;
                    }
                }
            }
        }
        // The rounded corner at a.
        float tc = 0;
        if (EnterCircle(p, d, a, r, std::min(best, maxT), tc) && tc < best) {
            best = tc;
            bestNormal = (p + d * tc - a) / r;
        }
    }
    if (best == kInfinity) return false;
    t = best;
    normal = bestNormal;
    return true;
}

PathTracer::PathTracer(const ShotBoard& board, PathLimits limits) : board_(board), limits_(limits) {
    const float r = board.ballRadius;
    bounds_.reserve(board.pieces.size());
    for (const Piece& piece : board.pieces) {
        Bounds b{piece.centre.x, piece.centre.y, piece.centre.x, piece.centre.y};
        for (Vec2 v : piece.outline) {
            b.minX = std::min(b.minX, v.x);
            b.minY = std::min(b.minY, v.y);
            b.maxX = std::max(b.maxX, v.x);
            b.maxY = std::max(b.maxY, v.y);
        }
        const float reach = IsSolid(piece.kind) ? r : piece.radius + r;
        bounds_.push_back({b.minX - reach, b.minY - reach, b.maxX + reach, b.maxY + reach});
    }
}

void PathTracer::Trace(Vec2 direction, const std::vector<uint8_t>& standing, BallPath& out) const {
    out.events.clear();
    out.landed = false;
    const Arena& arena = board_.arena;
    const float r = board_.ballRadius;
    Vec2 p = board_.launch;
    Vec2 d = direction.Normalized();
    if (d.LengthSquared() == 0) {
        out.end = p;
        return;
    }
    const size_t count = board_.pieces.size();
    const auto isStanding = [&](size_t i) { return i < standing.size() && standing[i] != 0; };

    std::vector<Pass>& passes = passes_;
    int bounces = 0;
    float travelled = 0;
    // A deflector just passed: the ball sets off from its edge and must not enter it again
    // at once. Lines that end on no bounce are counted too, so no path runs for ever.
    int32_t justDeflected = -1;
    int lines = 0;
    const int lineLimit = 4 * limits_.maxBounces + 16;
    while (bounces < limits_.maxBounces && travelled < limits_.maxLength && lines++ < lineLimit) {
        // The walls and the bottom, for the ball's centre.
        float best = kInfinity;
        Vec2 normal;
        int32_t hit = PathEvent::kWall;
        bool landing = false;
        const auto wall = [&](float t, Vec2 n, bool bottom) {
            if (t >= best) return;
            best = std::max(t, 0.0f);
            normal = n;
            landing = bottom;
        };
        if (d.x < 0) wall((arena.left + r - p.x) / d.x, {1, 0}, false);
        if (d.x > 0) wall((arena.right - r - p.x) / d.x, {-1, 0}, false);
        if (d.y > 0) wall((arena.top - r - p.y) / d.y, {0, -1}, false);
        if (d.y < 0) wall((arena.bottom + r - p.y) / d.y, {0, 1}, true);

        // The solid pieces still standing.
        for (size_t i = 0; i < count; ++i) {
            const Piece& piece = board_.pieces[i];
            if (!IsSolid(piece.kind) || !isStanding(i)) continue;
            const Bounds& b = bounds_[i];
            if (!MayReach(p, d, b.minX, b.minY, b.maxX, b.maxY, best)) continue;
            float t = 0;
            Vec2 n;
            if (SweepDisc(p, d, r, piece.outline, best, t, n) && t < best) {
                best = t;
                normal = n;
                hit = static_cast<int32_t>(i);
                landing = false;
            }
        }

        // What the ball passes through on the way; a deflector cuts the line short.
        passes.clear();
        int32_t deflector = -1;
        for (size_t i = 0; i < count; ++i) {
            const Piece& piece = board_.pieces[i];
            if (IsSolid(piece.kind) || !isStanding(i) || static_cast<int32_t>(i) == justDeflected) continue;
            const Bounds& b = bounds_[i];
            if (!MayReach(p, d, b.minX, b.minY, b.maxX, b.maxY, best)) continue;
            float t = 0;
            if (!EnterCircle(p, d, piece.centre, piece.radius + r, best, t)) continue;
            if (piece.kind == PieceKind::Rotator) {
                if (t < best) {
                    best = t;
                    deflector = static_cast<int32_t>(i);
                }
                continue;
            }
            passes.push_back({t, static_cast<int32_t>(i)});
        }
        std::sort(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) { return a.t < b.t; });
        for (const Pass& pass : passes) {
            if (pass.t > best) break;
            out.events.push_back({PathEvent::Kind::Pass, pass.piece, p + d * pass.t});
        }

        p = p + d * best;
        travelled += best;
        justDeflected = deflector;
        if (deflector >= 0) {
            out.events.push_back({PathEvent::Kind::Pass, deflector, p});
            d = Vec2{-1, 1}.Normalized();
            continue;
        }
        if (landing) {
            out.landed = true;
            break;
        }
        d = Reflect(d, normal);
        ++bounces;
        if (bounces % kUnstickEvery == 0) {
            const Vec2 v = BallControll::Unstick(d * board_.ballSpeed);
            if (v.LengthSquared() > 0) d = v.Normalized();
        }
        p = p + normal * kNudge;
        out.events.push_back({PathEvent::Kind::Bounce, hit, p});
    }
    out.end = p;
}

}  // namespace autoplay
