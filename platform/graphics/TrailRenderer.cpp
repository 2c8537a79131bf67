/*
 * Stores timed positions in a fixed ring, where head_ is the next slot to write and the oldest
 * point lies count_ slots behind it. Lowering count_ therefore drops the oldest.
 */
#include "platform/graphics/TrailRenderer.h"

namespace platform {

TrailRenderer::TrailRenderer() : ComponentOf(VisualKind::Trail), points_(kCapacity) {}

void TrailRenderer::Clear() {
    head_ = 0;
    count_ = 0;
}

void TrailRenderer::Record(Vec2 position, double now) {
    // Drop points that are too old, then add unless it has not moved.
    while (count_ > 0 && now - PointTime(0) > time) --count_;
    // The limit is on the squared distance, so moves under 0.001 units add nothing.
    if (count_ > 0 && (PointPosition(count_ - 1) - position).LengthSquared() < 1e-6f) return;
    points_[head_] = {position, now};
    head_ = (head_ + 1) % kCapacity;
    if (count_ < kCapacity) ++count_;
}

Vec2 TrailRenderer::PointPosition(int i) const {
    // Adding kCapacity keeps the index from going negative: head_ 2, count_ 5 and i 0 give slot
    // 45.
    return points_[(head_ - count_ + i + kCapacity) % kCapacity].position;
}

double TrailRenderer::PointTime(int i) const {
    return points_[(head_ - count_ + i + kCapacity) % kCapacity].time;
}

void TrailRenderer::OnEnterWorld() {
    Visual::OnEnterWorld();
    Clear();
}

}  // namespace platform
