#pragma once
// A ball of the volley: launched when its pooled object is switched on, bounces until it
// touches the board's bottom, then either fixes the next launch point (the first ball back)
// or rolls to it. The last ball back ends the turn. Speed-up and recall come from the
// controller's events, which a ball listens to only while it is out.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/foundation/Math.h"
#include "playfield/BoardMeasures.h"

namespace platform {
class CircleCollider2D;
class Collider;
class Rigidbody2D;
struct Contact;
}  // namespace platform
class BallTrail;

class BallControll : public platform::BehaviourOf<BallControll> {
public:
    // Launch line of the first ball to land.
    static constexpr float kLaunchY = BoardMeasures::kLaunchY;
    // Roll-in speed toward the gathering point, world units per second.
    static constexpr float kRollSpeed = 20.0f;

    // ---- Per ball (the template's components; found on the object when left unset) ----
    platform::Ref<platform::Rigidbody2D> rgb;
    float force = 18.0f;  // launch speed, world units per second
    platform::Ref<platform::CircleCollider2D> circleBox;
    bool end = false;                            // heading for the gathering point
    int32_t touch = 0;                           // collisions since launch
    platform::Ref<platform::GameObject> effect;  // fire trail while the fire prop is active

    // ---- Shared by all balls ----
    inline static platform::Event<> eventEndTurn;
    inline static const platform::GlobalReset eventEndTurnReset_{"BallControll::eventEndTurn",
                                                                 [] { eventEndTurn.Clear(); }};
    inline static platform::Vec2 direction;
    inline static const platform::GlobalReset directionReset_{"BallControll::direction", [] {
                                                                  direction = {0, 1};
                                                              }};
    inline static int32_t ballEnd = 0;
    inline static const platform::GlobalReset ballEndReset_{"BallControll::ballEnd", [] { ballEnd = 0; }};
    inline static int32_t ballEndShow = 0;
    inline static const platform::GlobalReset ballEndShowReset_{"BallControll::ballEndShow",
                                                                [] { ballEndShow = 0; }};
    inline static platform::Vec2 posEnd{0, kLaunchY};
    inline static const platform::GlobalReset posEndReset_{"BallControll::posEnd", [] {
                                                               posEnd = {0, kLaunchY};
                                                           }};
    inline static int32_t duplicate = 1;
    inline static const platform::GlobalReset duplicateReset_{"BallControll::duplicate",
                                                              [] { duplicate = 1; }};

    void OnCreate() override;
    void OnEnable() override;  // the launch
    void OnDisable() override;
    void OnContactBegin(const platform::Contact& contact) override;
    void OnTriggerEnter(platform::Collider& other) override;
    void DeclareRefs(platform::RefList& refs) override;

    void IncreaVelocity();
    void BallComeBack();
    // Run on the controller after a recall: ends the turn once every launched ball is
    // counted, unless someone else ended it first.
    static platform::Routine CheckEndTurn();

    // ---- Rules shared with tests ----
    // Every fifth contact: a component that is almost zero is pushed to +-1 so the ball
    // cannot bounce flat forever. Each rule sees the velocity read before the first.
    static platform::Vec2 Unstick(platform::Vec2 velocity);
    // The deflector's fling, drawn from platform::Random: up-left three times in five,
    // up-right twice, 25..35 units per second per component.
    static platform::Vec2 DrawDeflection();
    // The shared counters, for the "ball" section of the state snapshot.
    static nlohmann::json StateSection();

private:
    // Lays the trail (BallTrail) behind the ball against `velocity`; hides it for a ball at
    // rest.
    void AimTrail(platform::Vec2 velocity);
    void HideTrail();
    // Gives the ball's trail back (landed, recalled, switched off).
    void DropTrail();

    platform::Routine MoveEnd();
    void StartMoveEnd();
    void Subscribe();
    void Unsubscribe();
    // Counts this ball as back and, when it is the last one, ends the turn.
    void ArriveAndMaybeEndTurn();
    static void EndTurnFromBalls();

    platform::RoutineHandle moveEnd_;  // at most one roll-in per ball
    bool fire_ = false;                // launched while the fire prop was active
    platform::Ref<BallTrail> trail_;   // the trail it took at its launch, if one was free
    // False only while it holds no handler on the controller's events, so removing is
    // skipped then (a copy of a listening ball says true and holds none: removing then
    // finds nothing, as before).
    bool listening_ = false;
};
