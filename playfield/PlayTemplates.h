#pragma once
// The templates of the 28 pools: every board piece, the ball and every effect, built in
// code as inactive objects under one holder and handed to the pool manager's template
// slots. One builder function per template, in PlayTemplates.cpp.
//
// The board geometry they share is BoardMeasures.h's; the names below are kept for them.
#include <memory>

#include "playfield/BoardMeasures.h"

namespace platform {
class GameObject;
class PhysicsMaterial2D;
}  // namespace platform
class ObjectPoolerManager;

namespace PlayTemplates {

using BoardMeasures::kBallRadius;
using BoardMeasures::kBoardWidth;
using BoardMeasures::kCell;
using BoardMeasures::kColumnCentreY;
using BoardMeasures::kPitch;

// Builds every template under `holder` (which the caller keeps inactive) and fills the
// manager's template slots. The balls bounce with `ballMaterial`.
void Build(ObjectPoolerManager& pools, platform::GameObject& holder,
           const std::shared_ptr<platform::PhysicsMaterial2D>& ballMaterial);

}  // namespace PlayTemplates
