#pragma once
// The floor of a volley's physics: balls moving among fixed, unturned boxes (walls and
// squares), each ball's path swept exactly, with nothing else: no engine, no game, no
// contact delivery, no sleeping, no layers. Flat arrays of floats, the boxes bucketed in
// a uniform grid, and per ball and step the boxes of the cells its path crosses tested
// by a ray against the box grown by the radius (its corners rounded), the earliest hit
// reflected (bounciness 1, no friction, as the game's balls), and on for the time left.
// What a step of the engine's ball bodies cannot beat by much; the benchmarks give their
// figures as multiples of it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

class SweptFloor {
public:
    struct Box {
        float cx, cy, hx, hy;  // centre and half sizes
    };

    SweptFloor(const std::vector<Box>& boxes, float radius, float cell)
        : boxes_(boxes), r_(radius), cell_(cell) {
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (const Box& b : boxes_) {
            minX = std::min(minX, b.cx - b.hx - r_);
            minY = std::min(minY, b.cy - b.hy - r_);
            maxX = std::max(maxX, b.cx + b.hx + r_);
            maxY = std::max(maxY, b.cy + b.hy + r_);
        }
        x0_ = minX;
        y0_ = minY;
        cols_ = std::max(1, static_cast<int>(std::ceil((maxX - minX) / cell_)));
        rows_ = std::max(1, static_cast<int>(std::ceil((maxY - minY) / cell_)));
        // Each cell lists the boxes whose grown outline reaches into it (compact ranges).
        std::vector<std::vector<uint16_t>> lists(static_cast<size_t>(cols_ * rows_));
        for (size_t i = 0; i < boxes_.size(); ++i) {
            const Box& b = boxes_[i];
            const int c0 = Col(b.cx - b.hx - r_), c1 = Col(b.cx + b.hx + r_);
            const int r0 = Row(b.cy - b.hy - r_), r1 = Row(b.cy + b.hy + r_);
            for (int row = r0; row <= r1; ++row)
                for (int col = c0; col <= c1; ++col)
                    lists[static_cast<size_t>(row * cols_ + col)].push_back(static_cast<uint16_t>(i));
        }
        start_.push_back(0);
        for (const auto& list : lists) {
            items_.insert(items_.end(), list.begin(), list.end());
            start_.push_back(static_cast<uint32_t>(items_.size()));
        }
        stamp_.assign(boxes_.size(), 0);
    }

    void AddBall(float x, float y, float vx, float vy) {
        px_.push_back(x);
        py_.push_back(y);
        vx_.push_back(vx);
        vy_.push_back(vy);
    }
    int Balls() const { return static_cast<int>(px_.size()); }
    long Hits() const { return hits_; }  // bounces since the start

    // Balls whose centre is inside a box grown by the radius (less a rounding margin):
    // a ball that went through something. 0 when the solver is sound.
    int Inside() const {
        int count = 0;
        const float margin = 1e-3f;
        for (size_t i = 0; i < px_.size(); ++i) {
            for (const Box& b : boxes_) {
                const float dx = std::max(std::fabs(px_[i] - b.cx) - b.hx, 0.0f);
                const float dy = std::max(std::fabs(py_[i] - b.cy) - b.hy, 0.0f);
                const bool inX = std::fabs(px_[i] - b.cx) < b.hx + r_ - margin;
                const bool inY = std::fabs(py_[i] - b.cy) < b.hy + r_ - margin;
                if (inX && inY && dx * dx + dy * dy < (r_ - margin) * (r_ - margin)) {
                    ++count;
                    break;
                }
            }
        }
        return count;
    }

    void Step(float dt) {
        const size_t n = px_.size();
        for (size_t i = 0; i < n; ++i) Move(i, dt);
    }

private:
    int Col(float x) const { return std::clamp(static_cast<int>((x - x0_) / cell_), 0, cols_ - 1); }
    int Row(float y) const { return std::clamp(static_cast<int>((y - y0_) / cell_), 0, rows_ - 1); }

    void Move(size_t i, float dt) {
        float x = px_[i], y = py_[i], vx = vx_[i], vy = vy_[i];
        float left = dt;
        for (int bounce = 0; bounce < 8 && left > 0; ++bounce) {
            const float dx = vx * left, dy = vy * left;
            // The boxes near this stretch of path, each once.
            ++stampNow_;
            const int c0 = Col(std::min(x, x + dx)), c1 = Col(std::max(x, x + dx));
            const int r0 = Row(std::min(y, y + dy)), r1 = Row(std::max(y, y + dy));
            float best = 1;  // fraction of the stretch
            float nx = 0, ny = 0;
            for (int row = r0; row <= r1; ++row) {
                for (int col = c0; col <= c1; ++col) {
                    const size_t cell = static_cast<size_t>(row * cols_ + col);
                    for (uint32_t k = start_[cell]; k < start_[cell + 1]; ++k) {
                        const uint16_t b = items_[k];
                        if (stamp_[b] == stampNow_) continue;
                        stamp_[b] = stampNow_;
                        Hit(boxes_[b], x, y, dx, dy, best, nx, ny);
                    }
                }
            }
            if (best >= 1) {
                x += dx;
                y += dy;
                break;
            }
            x += dx * best;
            y += dy * best;
            left -= left * best;
            const float vn = vx * nx + vy * ny;
            vx -= 2 * vn * nx;
            vy -= 2 * vn * ny;
            ++hits_;
        }
        px_[i] = x;
        py_[i] = y;
        vx_[i] = vx;
        vy_[i] = vy;
    }

    // The segment (x, y) + s (dx, dy), s in [0, best), against the box grown by the
    // radius with rounded corners; a nearer hit coming in lowers best and sets the normal.
    void Hit(const Box& b, float x, float y, float dx, float dy, float& best, float& nx, float& ny) const {
        const float ex = b.hx + r_, ey = b.hy + r_;
        const float rx = x - b.cx, ry = y - b.cy;  // start, from the centre
        float enter = -1e30f, exit = 1e30f;
        float fx = 0, fy = 0;
        if (dx != 0) {
            const float inv = 1 / dx;
            float t0 = (-ex - rx) * inv, t1 = (ex - rx) * inv;
            const float side = dx > 0 ? -1.0f : 1.0f;
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) enter = t0, fx = side, fy = 0;
            exit = std::min(exit, t1);
        } else if (rx < -ex || rx > ex) {
            return;
        }
        if (dy != 0) {
            const float inv = 1 / dy;
            float t0 = (-ey - ry) * inv, t1 = (ey - ry) * inv;
            const float side = dy > 0 ? -1.0f : 1.0f;
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) enter = t0, fx = 0, fy = side;
            exit = std::min(exit, t1);
        } else if (ry < -ey || ry > ey) {
            return;
        }
        if (enter > exit || enter >= best || exit < 0) return;
        // Starting inside the grown box: against a side after a bounce (leaving), or
        // in a corner's square, outside its rounding.
        const float at = std::max(enter, 0.0f);
        const float hx = rx + dx * at, hy = ry + dy * at;
        if (std::fabs(hx) > b.hx && std::fabs(hy) > b.hy) {
            // A corner: the ray against the circle round it.
            const float cx = hx > 0 ? b.hx : -b.hx, cy = hy > 0 ? b.hy : -b.hy;
            const float ox = rx - cx, oy = ry - cy;
            const float a = dx * dx + dy * dy, half = ox * dx + oy * dy;
            const float c = ox * ox + oy * oy - r_ * r_;
            const float disc = half * half - a * c;
            if (half >= 0 || disc < 0) return;
            const float s = (-half - std::sqrt(disc)) / a;
            if (s < 0 || s >= best) return;
            best = s;
            const float inv = 1 / r_;
            nx = (ox + dx * s) * inv;
            ny = (oy + dy * s) * inv;
            return;
        }
        if (enter < 0 || fx * dx + fy * dy >= 0) return;
        best = enter;
        nx = fx;
        ny = fy;
    }

    std::vector<Box> boxes_;
    float r_, cell_;
    float x0_ = 0, y0_ = 0;
    int cols_ = 1, rows_ = 1;
    std::vector<uint32_t> start_;
    std::vector<uint16_t> items_;
    std::vector<uint32_t> stamp_;
    uint32_t stampNow_ = 0;
    std::vector<float> px_, py_, vx_, vy_;
    long hits_ = 0;
};

}  // namespace bench
