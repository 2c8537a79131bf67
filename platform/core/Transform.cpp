/*
 * Turns a transform's local position, rotation and scale into world values and back. Nothing here
 * caches a world value: each query walks the owner's parents afresh, so a change to an ancestor
 * shows in the next call. Going up, each ancestor scales, turns and then shifts the point; going
 * down, FromParent undoes those steps in reverse, starting at the root. Position, Pose and
 * SetPosition loop over a Chain on the stack and turn to the recursive methods when the ancestors
 * do not fit in it.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {
namespace {

// Scales before it turns, and the order matters: (1, 0) with scale (2, 3) and 90 degrees becomes
// (2, 0), then about (0, 2). Turning first would give about (0, 3).
[[gnu::noinline]] Vec2 RotateScaleTurned(Vec2 p, float degrees, Vec2 scale) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    Vec2 q{p.x * scale.x, p.y * scale.y};
    return {q.x * c - q.y * s, q.x * s + q.y * c};
}

inline Vec2 RotateScale(Vec2 p, float degrees, Vec2 scale) {
    // Most objects do not turn: the same numbers as the turn by 0, without the sine and
    // cosine, and without a call.
    if (degrees == 0) return {p.x * scale.x, p.y * scale.y};
    return RotateScaleTurned(p, degrees, scale);
}

}  // namespace

Transform* Transform::Parent() const {
    GameObject* p = owner_->Parent();
    return p ? &p->transform() : nullptr;
}

// The parents of a transform, nearest first, for walking up once and summing back down
// from the root in the order of the recursive definitions (so the rounding is theirs).
// Deeper chains than this take the recursive way.
struct Transform::Chain {
    static constexpr int kMax = 16;
    // Only the first `count` entries are set: up[0] is the parent, up[count - 1] the root.
    const Transform* up[kMax];
    int count = 0;
    // Sixteen ancestors still fit; a seventeenth returns false and leaves a partial chain that
    // must not be used. The count is not reset, so each walk needs a new Chain.
    bool Collect(const Transform& from) {
        for (const Transform* t = from.Parent(); t; t = t->Parent()) {
            if (count == kMax) return false;
            up[count++] = t;
        }
        return true;
    }
};

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    if (!parent) return localPosition_;
    Chain chain;
    if (!chain.Collect(*this)) {
        Vec2 world = parent->TransformPoint(localPosition_.XY());
        return {world.x, world.y, parent->WorldZ() + localPosition_.z};
    }
    // The local position is already in the parent's space, so the walk starts with the parent's
    // pose, not this one's. Local (1, 0) under a root at (10, 0), turned 90 degrees with scale 2,
    // goes to (0, 2), then (10, 2).
    Vec2 p = localPosition_.XY();
    for (int i = 0; i < chain.count; ++i) {
        const Transform& t = *chain.up[i];
        p = RotateScale(p, t.localRotation_, {t.localScale_.x, t.localScale_.y}) + t.localPosition_.XY();
    }
    // Depth is a plain sum that rotation and scale do not touch. There is a parent here, so the
    // chain has at least one entry.
    float z = chain.up[chain.count - 1]->localPosition_.z;
    for (int i = chain.count - 2; i >= 0; --i) z = z + chain.up[i]->localPosition_.z;
    return {p.x, p.y, z + localPosition_.z};
}

float Transform::WorldZ() const {
    const Transform* parent = Parent();
    return parent ? parent->WorldZ() + localPosition_.z : localPosition_.z;
}

// The sum is not wrapped: 20 degrees under a parent at 350 gives 370.
float Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() + localRotation_ : localRotation_;
}

// Multiplies axis by axis and ignores rotation, so a child turned 90 degrees under a parent scaled
// (2, 1) still reports (2, 1).
Vec2 Transform::LossyScale() const {
    const Transform* parent = Parent();
    Vec2 own{localScale_.x, localScale_.y};
    if (!parent) return own;
    Vec2 ps = parent->LossyScale();
    return {own.x * ps.x, own.y * ps.y};
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 p = RotateScale(local, localRotation_, {localScale_.x, localScale_.y}) + localPosition_.XY();
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

// The position is that of the given point, but the rotation and scale are this transform's own
// world values.
Transform::PlanePose Transform::PoseOfPoint(Vec2 local) const {
    // The operations of TransformPoint on the way up, of Rotation and LossyScale on the way
    // back down, so the rounding is theirs.
    const Vec2 own{localScale_.x, localScale_.y};
    const Vec2 p = RotateScale(local, localRotation_, own) + localPosition_.XY();
    const Transform* parent = Parent();
    if (!parent) return {p, localRotation_, own};
    const PlanePose above = parent->PoseOfPoint(p);
    return {above.position,
            above.rotation + localRotation_,
            {own.x * above.lossyScale.x, own.y * above.lossyScale.y}};
}

Transform::PlanePose Transform::Pose() const {
    const Vec2 own{localScale_.x, localScale_.y};
    const Transform* parent = Parent();
    if (!parent) return {localPosition_.XY(), localRotation_, own};
    Chain chain;
    if (chain.Collect(*this)) {
        Vec2 p = localPosition_.XY();
        for (int i = 0; i < chain.count; ++i) {
            const Transform& t = *chain.up[i];
            p = RotateScale(p, t.localRotation_, {t.localScale_.x, t.localScale_.y}) + t.localPosition_.XY();
        }
        const Transform& root = *chain.up[chain.count - 1];
        // Starts at the root because float addition and multiplication round differently in
        // another order; Rotation and LossyScale also combine from the root down.
        float rotation = root.localRotation_;
        Vec2 scale{root.localScale_.x, root.localScale_.y};
        for (int i = chain.count - 2; i >= 0; --i) {
            const Transform& t = *chain.up[i];
            rotation = rotation + t.localRotation_;
            scale = {t.localScale_.x * scale.x, t.localScale_.y * scale.y};
        }
        return {p, rotation + localRotation_, {own.x * scale.x, own.y * scale.y}};
    }
    const PlanePose above = parent->PoseOfPoint(localPosition_.XY());
    return {above.position,
            above.rotation + localRotation_,
            {own.x * above.lossyScale.x, own.y * above.lossyScale.y}};
}

// The recursion reaches the root first, so each FromParent receives a point already in its
// parent's space.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const Transform* parent = Parent();
    return FromParent(parent ? parent->InverseTransformPoint(world) : world);
}

Vec2 Transform::FromParent(Vec2 inParent) const {
    Vec2 d = inParent - localPosition_.XY();
    // A zero scale has no inverse; using 0 puts that axis at 0 instead of dividing by zero.
    float sx = localScale_.x == 0 ? 0 : 1 / localScale_.x;
    float sy = localScale_.y == 0 ? 0 : 1 / localScale_.y;
    if (localRotation_ == 0) return {d.x * sx, d.y * sy};  // as the turn by 0 would give
    float r = -localRotation_ * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    // Turns back before unscaling, the reverse of RotateScale. With position (10, 0), 90 degrees
    // and scale 2, (10, 2) gives (0, 2), then (2, 0), then (1, 0).
    Vec2 unrotated{d.x * c - d.y * s, d.x * s + d.y * c};
    return {unrotated.x * sx, unrotated.y * sy};
}

// Stores only a local position. If an ancestor has zero scale on an axis, Position may not return
// the point set here.
void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
    if (!parent) {
        SetLocalPosition(world);
        return;
    }
    Chain chain;
    if (!chain.Collect(*this)) {
        Vec2 local = parent->InverseTransformPoint(world.XY());
        SetLocalPosition({local.x, local.y, world.z - parent->WorldZ()});
        return;
    }
    // The parent's InverseTransformPoint and WorldZ in one walk: from the root down.
    Vec2 p = world.XY();
    float z = 0;
    for (int i = chain.count - 1; i >= 0; --i) {
        const Transform& t = *chain.up[i];
        p = t.FromParent(p);
        z = i == chain.count - 1 ? t.localPosition_.z : z + t.localPosition_.z;
    }
    SetLocalPosition({p.x, p.y, world.z - z});
}

// The stored angle is not wrapped either: 10 degrees under a parent at 350 is kept as -340.
void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? worldDegrees - parent->Rotation() : worldDegrees);
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* child = owner_->FindChild(path);
    return child ? &child->transform() : nullptr;
}

int Transform::ChildCount() const {
    return static_cast<int>(owner_->Children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = owner_->Children();
    // The size is cast to int so that a negative index is compared as signed.
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[index]->transform();
}

}  // namespace platform
