#pragma once
// Position, rotation about the axis out of the screen, and scale of a scene object,
// relative to its parent. World values are computed from the chain of parents.
#include <cstdint>
#include <string_view>

#include "platform/foundation/Math.h"

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return localPosition_; }
    float LocalRotation() const { return localRotation_; }  // degrees, counter-clockwise
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Touch();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Touch();
    }

    Vec3 Position() const;
    float Rotation() const;
    Vec2 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(float worldDegrees);
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // Position().XY(), Rotation() and LossyScale() in one walk up the parents, with the
    // same numbers as each of them (for drawing, which needs all three of every visual).
    struct PlanePose {
        Vec2 position;
        float rotation;
        Vec2 lossyScale;
    };
    PlanePose Pose() const;

    // Bumped by every change of this transform; physics compares it to see what moved.
    uint32_t Version() const { return version_; }

    // Finds a descendant by a path of names ("Panel/Button"), active or not.
    Transform* Find(std::string_view path) const;
    int ChildCount() const;
    Transform* GetChild(int index) const;

private:
    struct Chain;
    void Touch() { ++version_; }
    // A point of the parent's space in this transform's own.
    Vec2 FromParent(Vec2 inParent) const;
    float WorldZ() const;
    // TransformPoint(local), Rotation() and LossyScale() of this transform.
    PlanePose PoseOfPoint(Vec2 local) const;
    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint32_t version_ = 0;
};

}  // namespace platform
