#pragma once
// The scene of the physics benchmarks: four walls round a 9 x 9 board of unit squares
// (pitch 1.05) and balls of radius 0.1 at speed 30 above and below it, in random
// directions from a fixed seed.
#include <cmath>
#include <random>
#include <vector>

#include "SweptFloor.h"
#include "platform/foundation/Math.h"

namespace bench {

using platform::kPi;
using platform::Vec2;

constexpr float kBallRadius = 0.1f;

struct Placed {
    Vec2 center, size;
};
struct Launched {
    Vec2 position, velocity;
};

struct Layout {
    std::vector<Placed> walls, squares;
    std::vector<Launched> balls;

    explicit Layout(int ballCount) {
        const float hw = 5.5f, hh = 9;
        walls = {{{-hw - 0.5f, 0}, {1, 2 * hh + 2}},
                 {{hw + 0.5f, 0}, {1, 2 * hh + 2}},
                 {{0, -hh - 0.5f}, {2 * hw + 2, 1}},
                 {{0, hh + 0.5f}, {2 * hw + 2, 1}}};
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 9; ++col)
                squares.push_back({{(col - 4) * 1.05f, (row - 4) * 1.05f}, {1, 1}});
        std::mt19937 random(1234);
        std::uniform_real_distribution<float> x(-5.2f, 5.2f), y(5.2f, 8.7f), angle(0, 2 * kPi);
        for (int i = 0; i < ballCount; ++i) {
            float a = angle(random);
            float py = y(random) * (i % 2 ? 1 : -1);
            balls.push_back({{x(random), py}, Vec2{std::cos(a), std::sin(a)} * 30});
        }
    }
};

// The floor solver over the same scene.
inline SweptFloor MakeFloor(const Layout& layout) {
    std::vector<SweptFloor::Box> boxes;
    for (const auto* list : {&layout.walls, &layout.squares})
        for (const Placed& p : *list) boxes.push_back({p.center.x, p.center.y, p.size.x / 2, p.size.y / 2});
    SweptFloor floor(boxes, kBallRadius, 1.05f);
    for (const Launched& b : layout.balls)
        floor.AddBall(b.position.x, b.position.y, b.velocity.x, b.velocity.y);
    return floor;
}

}  // namespace bench
