#pragma once
// The controller's inner level, aim and turn state, for play's own tests: what a test sets
// up before a step and checks after it. The fields stay private to the controller; only
// this probe and the controller itself see them.
#include <string>
#include <vector>

#include "platform/foundation/Math.h"
#include "playfield/GameControll.h"

struct GameControllProbe {
    explicit GameControllProbe(GameControll& c)
        : valueData(c.valueData),
          keys(c.keys),
          values(c.values),
          posSpawnItem(c.posSpawnItem),
          loaded(c.loaded),
          totalBricks(c.totalBricks),
          maxScore(c.maxScore),
          baseScore(c.baseScore),
          slMoveNext(c.slMoveNext),
          totalBallNow(c.totalBallNow),
          direction(c.direction),
          shootBySlider(c.shootBySlider),
          previousTime(c.previousTime) {}
    explicit GameControllProbe(GameControll* c) : GameControllProbe(*c) {}

    std::vector<std::string>& valueData;
    std::vector<int32_t>& keys;
    std::vector<int32_t>& values;
    std::vector<platform::Vec2>& posSpawnItem;
    int32_t& loaded;
    int32_t& totalBricks;
    int32_t& maxScore;
    int32_t& baseScore;
    int32_t& slMoveNext;
    int32_t& totalBallNow;
    platform::Vec2& direction;
    bool& shootBySlider;
    float& previousTime;
};
