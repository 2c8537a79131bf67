// Aiming: by touch on the board's touch area and by the aiming slider, the two-segment
// aim line, and the release that starts the volley.
#include <string>

#include "platform/graphics/Camera.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/widgets/Slider.h"
#include "playfield/BallControll.h"
#include "playfield/BoardMeasures.h"
#include "playfield/GameControll.h"

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr float kRayLength = 50;
constexpr uint32_t kAimMask = 1u << 16;  // everything the aim line stops at
constexpr float kSecondRayGap = 0.2f;
constexpr float kSecondSegmentLength = 15;
// Touches at or below this height do not aim, and a first hit at or below it holds the aim.
constexpr float kAimFloor = BoardMeasures::kTouchLimitY;

Vec2 Reflect(Vec2 v, Vec2 normal) {
    return v - normal * (2 * Vec2::Dot(v, normal));
}

void SetLines(const platform::Ref<platform::LineRenderer>& a, const platform::Ref<platform::LineRenderer>& b,
              bool enabled) {
    if (a) a->SetEnabled(enabled);
    if (b) b->SetEnabled(enabled);
}

}  // namespace

void GameControll::RefreshAimLine(Vec2 d) {
    const Vec2 p = posBallFirst;
    pointDim = platform::Physics2D::Raycast(p, d, kRayLength, kAimMask);
    if (pointDim) {
        const Vec2 hit = pointDim->point;
        if (lineRenderer1) lineRenderer1->end = hit;
        direction2 = Reflect(hit - p, pointDim->normal).Normalized();
        pointDim2 =
            platform::Physics2D::Raycast(hit + direction2 * kSecondRayGap, direction2, kRayLength, kAimMask);
        if (lineRenderer2) {
            lineRenderer2->start = hit;
            lineRenderer2->end = pointDim2 ? pointDim2->point : hit + direction2 * kSecondSegmentLength;
        }
        if (ballDim) ballDim->transform().SetPosition(platform::Vec3(hit));
    } else {
        endLine = p + d * kRayLength;
        if (lineRenderer1) lineRenderer1->end = endLine;
    }
}

Vec2 GameControll::TouchWorldPosition() const {
    platform::Camera* camera = platform::Camera::Main();
    // Without a camera no touch can aim: a point below the aim floor.
    if (!camera) return {0, kAimFloor - 1};
    return camera->ScreenToWorld(platform::Input().position);
}

void GameControll::ReadyBallImages() {
    PlaceBallImage(ballImageStart, txtSllBallStart, BallControll::posEnd);
    ShowStartBall();
    if (ballImageEnd) ballImageEnd->SetActive(false);
    baseScore = 10;
}

// ---- Touch ----

void GameControll::PointerDown() {
    if (!endTurn) return;
    if (tutorial) tutorial->SetActive(false);
    const Vec2 w = TouchWorldPosition();
    if (w.y > kAimFloor) {
        posHand = w;
        direction = (w - posBallFirst).Normalized();
        SetLines(lineRenderer1, lineRenderer2, true);
        if (lineRenderer1) lineRenderer1->start = posBallFirst;
        RefreshAimLine(direction);
        if (pointDim && ballDim) ballDim->SetActive(true);
        down = true;
    }
    ReadyBallImages();
}

void GameControll::PointerDrag() {
    if (!down) return;
    const Vec2 w = TouchWorldPosition();
    // A finger right on the launch point gives no direction at all.
    if ((w - posBallFirst).LengthSquared() < 1e-8f) return;
    posHand = w;
    // A missed ray counts as the point (0, 0).
    const float firstHitY = pointDim ? pointDim->point.y : 0.0f;
    if (firstHitY <= kAimFloor) {
        // The aim is held: only the wall ray towards the finger is followed, to see when
        // the finger is back above the floor.
        directionOut = (w - posBallFirst).Normalized();
        pointDim = platform::Physics2D::Raycast(posBallFirst, directionOut, kRayLength, layerWall);
        return;
    }
    direction = (w - posBallFirst).Normalized();
    RefreshAimLine(direction);
    if (pointDim && ballDim) ballDim->SetActive(true);
}

void GameControll::PointerUp() {
    if (!down) return;
    SetLines(lineRenderer1, lineRenderer2, false);
    down = false;
    StartVolley();
}

void GameControll::PointerExit() {
    down = false;
    if (ballDim && ballDim->ActiveSelf()) {
        ballDim->SetActive(false);
        SetLines(lineRenderer1, lineRenderer2, false);
    }
}

// ---- Slider ----

namespace {

// 0 sweeps to the far left, 0.5 straight up, 1 to the far right; never below (., 0.1).
Vec2 SliderDirection(float v) {
    return {2 * v - 1, (36 * v - 36 * v * v + 1) / 10};
}

}  // namespace

void GameControll::OnPointerDown() {
    if (!endTurn) return;
    if (tutorial) tutorial->SetActive(false);
    SetLines(lineRenderer1, lineRenderer2, true);
    direction = SliderDirection(slider ? slider->Value() : 0.5f);
    if (lineRenderer1) lineRenderer1->start = posBallFirst;
    RefreshAimLine(direction);
    if (pointDim && ballDim) ballDim->SetActive(true);
    shootBySlider = true;
    ReadyBallImages();
    if (phyMaterial) phyMaterial->SetBounciness(1);
}

void GameControll::ShootBallBySlider() {
    if (!shootBySlider) return;
    if (lineRenderer1) lineRenderer1->SetEnabled(true);
    direction = SliderDirection(slider ? slider->Value() : 0.5f);
    RefreshAimLine(direction);
}

void GameControll::OnPointerUp() {
    if (!shootBySlider) return;
    BallControll::ballEnd = 0;
    BallControll::ballEndShow = 0;
    SetLines(lineRenderer1, lineRenderer2, false);
    shootBySlider = false;
    StartVolley();
}
