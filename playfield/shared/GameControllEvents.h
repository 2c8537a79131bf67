#pragma once
// The play controller's static events (`GameControll.eventBallComeBack`, `eventX2`,
// `evect_BallCollision`, `evect_Star`, `evect_Start`), in a header of their own so that
// the screens below play listen without knowing the controller.
#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/GlobalState.h"
#include "platform/foundation/Math.h"

struct GameControllEvents {
    // Raised by the come-back button; every ball out returns at once.
    inline static platform::Event<> eventBallComeBack;
    inline static const platform::GlobalReset eventBallComeBackReset_{"GameControll::eventBallComeBack",
                                                                      [] { eventBallComeBack.Clear(); }};
    // Raised by the speed-up timers while balls are still out.
    inline static platform::Event<> eventX2;
    inline static const platform::GlobalReset eventX2Reset_{"GameControll::eventX2", [] { eventX2.Clear(); }};
    // A ball hit a piece at this position (reward HUD).
    inline static platform::Event<platform::Vec3> evect_BallCollision;
    inline static const platform::GlobalReset evect_BallCollisionReset_{"GameControll::evect_BallCollision",
                                                                        [] { evect_BallCollision.Clear(); }};
    // Star 1, 2 or 3 reached during play.
    inline static platform::Event<int32_t> evect_Star;
    inline static const platform::GlobalReset evect_StarReset_{"GameControll::evect_Star",
                                                               [] { evect_Star.Clear(); }};
    // A level started (right after the ready panel opened).
    inline static platform::Event<> evect_Start;
    inline static const platform::GlobalReset evect_StartReset_{"GameControll::evect_Start",
                                                                [] { evect_Start.Clear(); }};
};
