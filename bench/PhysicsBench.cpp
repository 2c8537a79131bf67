// One physics step of a full volley: 100, 300, 1000 and 3000 balls (radius 0.1, speed
// 30, balls ignore balls) flying among a 9 x 9 board of static unit squares (pitch 1.05)
// inside four walls (VolleyLayout.h). Measured three ways: the floor (SweptFloor.h, the
// balls swept by a plain solver and nothing else), through the engine layer (PhysicsWorld::FixedStep,
// as the engine calls it: shape flush, transform sync, step, the ball bodies' pass,
// write-back, trigger pass and contact dispatch, with squares and balls under holder
// objects as in the game, the balls as ball bodies like the game's), and built with
// plain Box2D calls (the same shapes as Box2D bodies and fixtures with the ball-ball
// filter, made in the same order). Prints the three per size, each also as a multiple of
// the floor.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "VolleyLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/AllocationCounter.h"

using namespace platform;
using bench::Launched;
using bench::Layout;
using bench::Placed;

namespace {

constexpr float kDt = 0.02f;
constexpr int kBallLayer = 9;
constexpr int kWarmSteps = 50;
constexpr int kTimedSteps = 300;

struct EngineScene {
    Engine engine;
    PhysicsWorld world{engine};

    explicit EngineScene(const Layout& layout) {
        Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer);
        auto elastic = std::make_shared<PhysicsMaterial2D>(1.0f, 0.0f);
        for (const Placed& w : layout.walls) {
            GameObject* o = GameObject::Create("wall");
            o->transform().SetLocalPosition(w.center);
            o->AddComponent<BoxCollider2D>(w.size);
        }
        GameObject* board = GameObject::Create("board");
        for (const Placed& s : layout.squares) {
            GameObject* o = GameObject::Create("square", board);
            o->SetLayer(10);
            o->transform().SetLocalPosition(s.center);
            o->AddComponent<BoxCollider2D>(s.size);
        }
        GameObject* pool = GameObject::Create("balls");
        for (const Launched& b : layout.balls) {
            GameObject* o = GameObject::Create("ball", pool);
            o->SetLayer(kBallLayer);
            o->transform().SetLocalPosition(b.position);
            auto* body = o->AddComponent<Rigidbody2D>();
            body->SetBallBody(true);
            body->SetVelocity(b.velocity);
            o->AddComponent<CircleCollider2D>(0.1f)->SetMaterial(elastic);
        }
    }
    void Step() { world.FixedStep(kDt); }
};

// The same world in plain Box2D.
struct RawScene {
    struct Tag {
        int layer;
    };
    class Filter : public b2ContactFilter {
    public:
        uint32_t rows[32];
        Filter() {
            for (uint32_t& r : rows) r = 0xFFFFFFFFu;
            rows[kBallLayer] &= ~(1u << kBallLayer);
        }
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            if (a->IsSensor() || b->IsSensor()) return false;
            return (rows[LayerOf(a)] >> LayerOf(b)) & 1u;
        }
        static int LayerOf(b2Fixture* f) {
            return reinterpret_cast<const Tag*>(f->GetBody()->GetUserData().pointer)->layer;
        }
    };

    Tag ground{0}, square{10}, ball{kBallLayer};
    Filter filter;
    b2World world{b2Vec2(0, 0)};

    explicit RawScene(const Layout& layout) {
        world.SetContactFilter(&filter);
        // The engine's order exactly (its shape flush): moving bodies first, then each
        // static body with its box, then the balls' circles; the broad-phase tree, and so
        // the cost of a step, depends on it.
        std::vector<b2Body*> ballBodies;
        for (const Launched& b : layout.balls) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(b.position.x, b.position.y);
            def.linearVelocity.Set(b.velocity.x, b.velocity.y);
            def.fixedRotation = true;
            def.gravityScale = 0;
            def.userData.pointer = reinterpret_cast<uintptr_t>(&ball);
            ballBodies.push_back(world.CreateBody(&def));
        }
        for (const Placed& w : layout.walls) AddBox(w, ground);
        for (const Placed& s : layout.squares) AddBox(s, square);
        for (b2Body* body : ballBodies) {
            b2CircleShape circle;
            circle.m_radius = 0.1f;
            AddFixture(body, circle, 1.0f, 0.0f);
        }
    }
    void AddBox(const Placed& p, Tag& tag) {
        b2BodyDef def;
        def.position.Set(p.center.x, p.center.y);
        def.gravityScale = 0;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&tag);
        b2PolygonShape box;
        box.SetAsBox(p.size.x / 2, p.size.y / 2);
        AddFixture(world.CreateBody(&def), box, 0.0f, 0.4f);
    }
    static void AddFixture(b2Body* body, const b2Shape& shape, float restitution, float friction) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.friction = friction;
        def.restitution = restitution;
        def.restitutionThreshold = 0;
        body->CreateFixture(&def);
    }
    void Step() { world.Step(kDt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations); }
};

struct FloorScene {
    bench::SweptFloor floor;
    explicit FloorScene(const Layout& layout) : floor(bench::MakeFloor(layout)) {}
    void Step() { floor.Step(kDt); }
};

template <class Scene>
void StepScene(benchmark::State& state) {
    Log::SetQuiet(true);
    Layout layout(static_cast<int>(state.range(0)));
    auto scene = std::make_unique<Scene>(layout);
    for (int i = 0; i < kWarmSteps; ++i) scene->Step();
    const long before = testing::AllocationCount();
    for (auto _ : state) scene->Step();
    state.counters["new/step"] =
        benchmark::Counter(double(testing::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_EngineStep(benchmark::State& state) {
    StepScene<EngineScene>(state);
}
void BM_RawBox2DStep(benchmark::State& state) {
    StepScene<RawScene>(state);
}
void BM_FloorStep(benchmark::State& state) {
    Log::SetQuiet(true);
    Layout layout(static_cast<int>(state.range(0)));
    FloorScene scene(layout);
    for (int i = 0; i < kWarmSteps; ++i) scene.Step();
    const long hits = scene.floor.Hits();
    for (auto _ : state) scene.Step();
    state.counters["bounces/step"] =
        benchmark::Counter(double(scene.floor.Hits() - hits), benchmark::Counter::kAvgIterations);
    if (scene.floor.Inside() > 0) state.SkipWithError("a ball went through a box");
}

// Same steps for all, so all see the same stretch of the volley.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)
        ->Arg(300)
        ->Arg(1000)
        ->Arg(3000)
        ->Iterations(kTimedSteps)
        ->Repetitions(5)
        ->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_FloorStep)->Apply(Sizes);
BENCHMARK(BM_EngineStep)->Apply(Sizes);
BENCHMARK(BM_RawBox2DStep)->Apply(Sizes);

// Prints as usual and keeps each benchmark's median CPU time for the ratio table (on a
// shared machine the wall-clock time also holds the moments another process had the core).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name][std::stoi(run.run_name.args)] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::map<int, double>> medians;  // by benchmark, then ball count
};

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the two versions are interleaved, so a busy moment of the machine
    // does not fall on one side only.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& floor = reporter.medians["BM_FloorStep"];
    const auto& engine = reporter.medians["BM_EngineStep"];
    const auto& raw = reporter.medians["BM_RawBox2DStep"];
    std::printf("\nballs  floor us/step  engine us/step  box2d us/step  engine/floor  box2d/floor\n");
    for (const auto& [balls, floorTime] : floor) {
        auto find = [balls = balls](const std::map<int, double>& m) {
            auto it = m.find(balls);
            return it == m.end() ? 0.0 : it->second;
        };
        if (floorTime <= 0) continue;
        std::printf("%5d  %13.1f  %14.1f  %13.1f  %12.2f  %11.2f\n", balls, floorTime, find(engine),
                    find(raw), find(engine) / floorTime, find(raw) / floorTime);
    }
    benchmark::Shutdown();
    return 0;
}
