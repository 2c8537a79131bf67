/*
 * Turns the camera around a pivot taken once from the target's position at start, so a target that
 * moves later does not shift the orbit.
 */
#include "shell/AdCamera.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "shell/SimpleTouchPad.h"

void AdCamera::DeclareRefs(platform::RefList& refs) {
    refs(touchPad);
    refs(target);
}

void AdCamera::OnStart() {
    if (target) point = target->transform().Position();
}

void AdCamera::OnFixedUpdate() {
    if (!touchPad) return;
    const platform::Vec2 d = touchPad->GetDirection();
    const float t = d.y * speed;
    // A pull held steady turns the camera once; each further step needs a changed value, and its
    // size does not matter.
    if (t == currentTranslation) return;
    currentTranslation = t;
    const float degrees = d.y < 0 ? -kStepDegrees : kStepDegrees;
    const float a = degrees * 3.14159265f / 180.0f;
    const platform::Vec3 p = transform().Position();
    const float x = p.x - point.x, z = p.z - point.z;
    // About the up (y) axis.
    transform().SetPosition(
        {point.x + x * std::cos(a) + z * std::sin(a), p.y, point.z - x * std::sin(a) + z * std::cos(a)});
}
