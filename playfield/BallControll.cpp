#include "playfield/BallControll.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/foundation/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/BallTrail.h"
#include "playfield/GameControll.h"
#include "playfield/PlayColours.h"
#include "playfield/PlayLayers.h"
#include "shell/services/PlayerData.h"

using platform::Vec2;
using platform::Vec3;

void BallControll::OnCreate() {
    if (!rgb) rgb = gameObject().GetComponent<platform::Rigidbody2D>();
    if (!circleBox) circleBox = gameObject().GetComponent<platform::CircleCollider2D>();
}

void BallControll::DeclareRefs(platform::RefList& refs) {
    refs(rgb);
    refs(circleBox);
    refs(effect);
    refs(trail_);
}

void BallControll::AimTrail(Vec2 velocity) {
    if (BallTrail* t = trail_.Get()) t->Aim(end ? Vec2{} : velocity, fire_);
}

void BallControll::HideTrail() {
    if (BallTrail* t = trail_.Get()) t->Aim({}, fire_);
}

void BallControll::DropTrail() {
    if (BallTrail* t = trail_.Get()) t->Release();
    trail_ = nullptr;
}

void BallControll::OnEnable() {
    fire_ = Singleton<PlayerData>::Instance().mFireBallCount() > 0;
    DropTrail();
    trail_ = BallTrails::Take(gameObject());
    if (platform::GameObject* flame = effect.Get()) flame->SetActive(fire_);
    end = false;
    if (auto* circle = circleBox.Get()) circle->SetEnabled(true);
    touch = 0;
    if (auto* body = rgb.Get()) {
        body->WakeUp();
        // The slider's direction is not of unit length, so its balls fly at other speeds.
        body->SetVelocity(direction * force * static_cast<float>(duplicate));
        AimTrail(body->Velocity());
    }
    Subscribe();
}

// A ball switched off by any means (landing, arrival, the board being cleared) must not
// hear the next volley's speed-up or recall.
void BallControll::OnDisable() {
    Unsubscribe();
    DropTrail();
}

void BallControll::Subscribe() {
    // Remove first: a ball switched on twice still listens once.
    Unsubscribe();
    GameControll::eventX2.Add(this, &BallControll::IncreaVelocity);
    GameControll::eventBallComeBack.Add(this, &BallControll::BallComeBack);
    listening_ = true;
}

void BallControll::Unsubscribe() {
    // A ball that is not listening has nothing to remove: a landing ball unsubscribes, then
    // again when it is switched off, and again before its next launch.
    if (!listening_) return;
    listening_ = false;
    GameControll::eventX2.Remove(this, &BallControll::IncreaVelocity);
    GameControll::eventBallComeBack.Remove(this, &BallControll::BallComeBack);
}

Vec2 BallControll::Unstick(Vec2 v) {
    const float vx = v.x;
    const float vy = v.y;
    Vec2 out = v;
    // Each rule replaces the whole velocity from the values read before the first, so a
    // later rule undoes an earlier one's change of the other component.
    if (vx >= 0 && vx < 0.5f) out = {1, vy};
    if (vx > -0.5f && vx <= 0) out = {-1, vy};
    if (vy >= 0 && vy < 0.5f) out = {vx, 1};
    if (vy > -0.5f && vy <= 0) out = {vx, -1};
    return out;
}

Vec2 BallControll::DrawDeflection() {
    const int r = platform::Random::Range(0, 5);
    if (r <= 2) {
        const float a = platform::Random::Range(-35.0f, -25.0f);
        const float b = platform::Random::Range(25.0f, 35.0f);
        return {a, b};
    }
    const float a = platform::Random::Range(25.0f, 35.0f);
    const float b = platform::Random::Range(25.0f, 35.0f);
    return {a, b};
}

void BallControll::OnContactBegin(const platform::Contact& contact) {
    platform::Rigidbody2D* body = rgb.Get();
    ++touch;
    if (touch % 5 == 0 && body) body->SetVelocity(Unstick(body->Velocity()));

    if (!contact.otherGameObject || !contact.otherGameObject->CompareTag("bottom")) {
        if (body) AimTrail(body->Velocity());
        return;
    }
    DropTrail();
    if (body) body->Sleep();
    if (ballEnd == 0) {
        // The first ball back never rolls: it fixes the next launch point where it landed.
        ballEnd = 1;
        ++ballEndShow;
        GameControll* controller = GameControll::instane.Get();
        if (controller) controller->SetTextBall();
        posEnd = {transform().Position().x, kLaunchY};
        if (controller) controller->SetPosBallFirst(posEnd);
        if (controller && ballEnd == controller->ballShooted && !controller->shotBall) EndTurnFromBalls();
        Unsubscribe();
        gameObject().SetActive(false);
        return;
    }
    end = true;
    StartMoveEnd();
}

void BallControll::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().Layer() != PlayLayers::kDeflector) return;
    platform::Rigidbody2D* body = rgb.Get();
    if (!body) return;
    body->SetVelocity({0, 0});
    // The fling ignores force and the speed factor.
    body->SetVelocity(DrawDeflection());
    AimTrail(body->Velocity());
}

void BallControll::IncreaVelocity() {
    if (auto* body = rgb.Get()) body->SetVelocity(body->Velocity() * 2.0f);
}

void BallControll::BallComeBack() {
    DropTrail();
    if (auto* circle = circleBox.Get()) circle->SetEnabled(false);
    if (auto* body = rgb.Get()) body->Sleep();
    end = true;
    GameControll* controller = GameControll::instane.Get();
    // Balls never launched count as gathered in the number shown; ballEnd counts only the
    // balls that are home, so that the last one to roll in ends the turn.
    if (controller) ballEndShow = GameControll::totalBall - controller->ballShooted + ballEnd;
    // Nobody has landed: gather at the previous launch point.
    if (ballEnd == 0 && controller) controller->SetPosBallFirst(posEnd);
    if (gameObject().ActiveInHierarchy()) StartMoveEnd();
}

void BallControll::StartMoveEnd() {
    // A ball already rolling in (touching the bottom again, or recalled on its way) keeps
    // its one roll: a second one would count the ball twice, and the count would pass the
    // number launched and never end the turn.
    if (moveEnd_.IsRunning()) return;
    moveEnd_ = StartRoutine(MoveEnd());
}

platform::Routine BallControll::MoveEnd() {
    while (end) {
        const Vec2 now = transform().Position().XY();
        const Vec2 next = Vec2::MoveTowards(now, posEnd, kRollSpeed * platform::Time::deltaTime);
        transform().SetPosition(Vec3(next.x, next.y, 0));
        if (next == posEnd) {
            ArriveAndMaybeEndTurn();
            co_return;
        }
        co_await platform::NextFrame();
    }
}

void BallControll::ArriveAndMaybeEndTurn() {
    ++ballEndShow;
    ++ballEnd;
    GameControll* controller = GameControll::instane.Get();
    if (controller) {
        controller->SetTextBall();
        if (ballEnd == controller->ballShooted && !controller->shotBall) EndTurnFromBalls();
    }
    Unsubscribe();
    gameObject().SetActive(false);
}

void BallControll::EndTurnFromBalls() {
    duplicate = 1;
    if (GameControll* controller = GameControll::instane.Get()) controller->EndTurn();
    eventEndTurn.Raise();
}

platform::Routine BallControll::CheckEndTurn() {
    co_await platform::Until([] {
        GameControll* controller = GameControll::instane.Get();
        return controller && ballEnd == controller->ballShooted;
    });
    co_await platform::NextFrame();
    GameControll* controller = GameControll::instane.Get();
    if (controller && !controller->ballEnd) EndTurnFromBalls();
}

nlohmann::json BallControll::StateSection() {
    return {{"ballEnd", ballEnd},
            {"ballEndShow", ballEndShow},
            {"posEnd", {posEnd.x, posEnd.y}},
            {"duplicate", duplicate}};
}
