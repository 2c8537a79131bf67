#pragma once
// A fading trail behind a moving object: the fire ball's flame. Keeps the positions of the
// last `time` seconds in a ring that is allocated once.
#include <vector>

#include "platform/graphics/Visual.h"

namespace platform {

class TrailRenderer : public ComponentOf<TrailRenderer, Visual> {
public:
    static constexpr int kCapacity = 48;

    float time = 0.25f;  // seconds a point stays
    float startWidth = 0.2f;
    float endWidth = 0.0f;

    TrailRenderer();
    // Forgets every point: a pooled ball must not draw a trail from where it was last.
    void Clear();
    void Record(Vec2 position, double now);
    int PointCount() const { return count_; }
    // Oldest first.
    Vec2 PointPosition(int i) const;
    double PointTime(int i) const;

    void OnEnterWorld() override;

private:
    struct Point {
        Vec2 position;
        double time = 0;
    };
    std::vector<Point> points_;
    int head_ = 0;
    int count_ = 0;
};

}  // namespace platform
