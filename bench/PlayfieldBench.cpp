// One frame of the play scene during a volley of 100, 300, 1000 and 3000 balls: the real scene
// (controller, HUD, pools, templates) with a full upper board of 54 pieces that never
// break, every ball out at once, balls that land relaunched at once so the count holds.
// A frame is everything the game does: behaviours, routines, physics steps with their
// contact and trigger calls, and drawing the world and the HUD, once on the headless
// software surface (what a machine without a GPU pays) and once on the null device (the
// drawing calls alone). Next to it, in the same run: the raw Box2D step of the same scene
// (every shape, body and velocity copied out of the engine's world after the warm-up, the
// ball bodies as Box2D circles, with the same layer filter). Prints all three per size and
// the null-device frame over the raw step; a frame of 1/60 s holds 0.83 physics steps on
// average. The yardstick of every figure is the floor of bench_physics (SweptFloor.h: a
// plain swept-circle solver stepping its scene of the same number of balls), timed in the
// same run: each figure is also printed as a multiple of it. Also counts the allocations
// of a warm frame.
//
// Balls that stray are put back: a ball squeezed into the gap between two columns of
// squares (narrower than a ball) runs along it through the board, hitting a square nearly
// every step; one squeezed into the closed pocket above a triangle bounces there for good;
// now and then one leaves the arena through a wall. Left alone, such balls pile up over a
// run and the hits, and with them the flashes, the routines and the sprites drawn, grow
// all the time: no frame would be a warm one. A ball deep in a square, out of the arena or
// in flight for longer than kStrayFrames is switched off (and so relaunched with the
// landed ones); `strays` counts them per frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "VolleyLayout.h"
#include "platform/app/Options.h"
#include "platform/app/SdlPresentation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/WorldRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextCache.h"
#include "platform/sdl/SdlText.h"
#include "platform/widgets/UiRenderer.h"
#include "playfield/BallControll.h"
#include "playfield/BoardMeasures.h"
#include "playfield/GameControllView.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/scene/PlayScene.h"
#include "shell/GameArt.h"
#include "shell/services/ControlSound.h"
#include "support/AllocationCounter.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;
// Both devices run this long first, until the pools and the routines of a full volley have
// reached their working size, so that their frames are warm ones: with strays put back, the
// number of flashes at once settles within about 2000 frames, and the flash pools take a
// member only at a rare new highest number after that. The software device's text cache
// and its textures reach theirs in the same time.
constexpr int kWarmFrames = 2400;
constexpr int kTimedFrames = 120;
// A ball that has not landed after this long is caught somewhere (a free ball of the
// benchmark lands within a few seconds).
constexpr int kStrayFrames = 20 * 60;

// Rows 3 to 8 full (squares, with a row of triangles), rows 0 to 2 free for the balls.
std::string FullBoardLevel() {
    std::string keys, values;
    for (int row = 8; row >= 0; --row) {
        for (int col = 0; col < 9; ++col) {
            const bool last = row == 0 && col == 8;
            const int key = row < 3 ? 0 : row == 3 ? 3 + col % 4 : 1;
            keys += std::to_string(key) + (last ? "" : ",");
            values += std::string(key ? "99999" : "0") + (last ? "" : ",");
        }
    }
    return keys + "." + values;
}

enum class Target { Software, Null };

// The world and the HUD drawn on the null device: every call made, no pixel touched. Made
// once for the whole run, as the game paints its art and opens its device once and keeps
// them over every scene it loads: the repetitions' scenes draw with the same one.
class NullDrawing {
public:
    NullDrawing() {
        GameArt::Paint(atlas_);
        atlas_.Build(device_);
    }
    ~NullDrawing() { atlas_.Release(); }
    void Draw() {
        device_.BeginFrame(Color::Rgb(0x14161f));
        world_.Draw(device_, atlas_, text_);
        ui_.DrawCanvases(device_, atlas_, text_);
        device_.EndFrame();
    }

    static NullDrawing& Shared() {
        static NullDrawing drawing;
        Screen::width = drawing.device_.Width();
        Screen::height = drawing.device_.Height();
        return drawing;
    }

private:
    NullRenderDevice device_{540, 960};
    SdlText font_;
    TextCache text_{device_, font_};
    SpriteAtlas atlas_;
    WorldRenderer world_;
    UiRenderer ui_;
};

class VolleyScene {
public:
    VolleyScene(int balls, Target target) : balls_(balls) {
        dir_ = std::filesystem::temp_directory_path() / ("volley-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "mapdata1") << FullBoardLevel();
        std::ofstream(dir_ / "ball_starting") << balls << "\n";
        Resources::SetSearchPath({dir_.string()});
        Prefs().DeleteAll();
        if (target == Target::Software) {
            Options options;
            options.headless = true;
            presentation_ = SdlPresentation::Create(engine_, options, "Volley", GameArt::Paint);
        } else {
            null_ = &NullDrawing::Shared();
        }
        GameControllView::ChooseLevel(1);
        // The sound service, as boot makes it: every hit plays (on the headless device).
        GameObject::Create("ControlSound")->AddComponent<ControlSound>();
        engine_.RegisterScene(1, "play", PlayScene::BuildContent);
        engine_.LoadScene(1);
        for (int i = 0; i < 5; ++i) Frame();
        pool_ = ObjectPoolerManager::Instance()->ballPooler.Get();
        launched_.assign(static_cast<size_t>(balls), 0);
        for (int i = 0; i < balls; ++i) Launch(*pool_->GetPooledObject(), i);
        for (int i = 0; i < kWarmFrames; ++i) Frame();
    }
    ~VolleyScene() { std::filesystem::remove_all(dir_); }

    // One frame of the game, and the volley kept at full strength.
    void Frame() {
        engine_.Frame(kFrame);
        if (presentation_) presentation_->Draw();
        if (null_) null_->Draw();
        if (!pool_) return;
        ++frames_;
        for (int i = 0; i < balls_ && i < static_cast<int>(pool_->PooledObjects.size()); ++i) {
            GameObject* ball = pool_->PooledObjects[i].Get();
            if (!ball) continue;
            if (!ball->ActiveSelf()) {
                Launch(*ball, i);
            } else if (frames_ - launched_[static_cast<size_t>(i)] > kStrayFrames ||
                       Stray(ball->transform().Position().XY())) {
                ball->SetActive(false);
                ++strays_;
            }
        }
    }

    bool Drawing() const { return presentation_ || null_; }
    long Strays() const { return strays_; }

private:
    // Deep in a square of the board (rows 3 to 8 hold pieces, rows 4 to 8 squares) or out
    // of the arena: a ball touching a square sinks into it by far less than a quarter of
    // its radius.
    static bool Stray(Vec2 p) {
        using namespace BoardMeasures;
        if (std::fabs(p.x) > kWallInner || p.y > kTopInner || p.y < kBottomTop - kBallRadius) return true;
        const int row = static_cast<int>(std::lround((p.y - kYstart) / kPitch));
        const int col = static_cast<int>(std::lround((kXstart - p.x) / kPitch));
        if (row < 4 || row >= kRows || col < 0 || col >= kColumns) return false;
        const float reach = kCell / 2 + kBallRadius * 0.75f;
        return std::fabs(p.x - (kXstart - col * kPitch)) < reach &&
               std::fabs(p.y - (kYstart + row * kPitch)) < reach;
    }

    void Launch(GameObject& ball, int index) {
        launched_[static_cast<size_t>(index)] = frames_;
        std::uniform_real_distribution<float> x(-4.4f, 4.4f), y(-5.3f, -2.2f), angle(0.35f, kPi - 0.35f);
        ball.transform().SetPosition({x(random_), y(random_)});
        const float a = angle(random_);
        BallControll::direction = {std::cos(a), std::sin(a)};
        ball.SetActive(true);
    }

    int balls_;
    std::filesystem::path dir_;
    std::mt19937 random_{1234};
    Engine engine_;
    PhysicsWorld physics_{engine_};
    std::unique_ptr<SdlPresentation> presentation_;
    NullDrawing* null_ = nullptr;
    ObjectPooler* pool_ = nullptr;
    long strays_ = 0;
    long frames_ = 0;
    std::vector<long> launched_;  // the frame each ball was last launched in
};

// The engine's world at this moment, rebuilt with plain Box2D calls.
class RawCopy {
public:
    RawCopy() {
        world_.SetContactFilter(&filter_);
        std::map<b2Body*, b2Body*> bodies;
        GameObject::VisitActiveComponents([&](Component& component) {
            auto* collider = dynamic_cast<Collider*>(&component);
            if (!collider || !collider->IsInPhysics()) return true;
            if (Rigidbody2D* rb = collider->attachedRigidbody(); rb && rb->IsBallBody()) {
                CopyBall(*static_cast<CircleCollider2D*>(collider), *rb);
                return true;
            }
            for (b2Fixture* fixture : collider->Fixtures()) {
                b2Body* source = fixture->GetBody();
                b2Body*& copy = bodies[source];
                if (!copy) {
                    b2BodyDef def;
                    def.type = source->GetType();
                    def.position = source->GetPosition();
                    def.angle = source->GetAngle();
                    def.linearVelocity = source->GetLinearVelocity();
                    def.fixedRotation = source->IsFixedRotation();
                    def.bullet = source->IsBullet();
                    def.gravityScale = 0;
                    copy = world_.CreateBody(&def);
                }
                b2FixtureDef def;
                def.shape = fixture->GetShape();
                def.density = fixture->GetDensity();
                def.friction = fixture->GetFriction();
                def.restitution = fixture->GetRestitution();
                def.restitutionThreshold = fixture->GetRestitutionThreshold();
                def.isSensor = fixture->IsSensor();
                def.userData.pointer = static_cast<uintptr_t>(collider->gameObject().Layer());
                copy->CreateFixture(&def);
            }
            return true;
        });
    }
    // A ball body as the Box2D body it would have been.
    void CopyBall(const CircleCollider2D& circle, const Rigidbody2D& rb) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        const Vec2 p = circle.transform().Position().XY();
        def.position.Set(p.x, p.y);
        def.linearVelocity.Set(rb.Velocity().x, rb.Velocity().y);
        def.awake = rb.IsAwake();
        def.fixedRotation = true;
        def.gravityScale = 0;
        b2CircleShape shape;
        shape.m_radius = circle.Radius();
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = circle.Material() ? circle.Material()->Friction() : 0.4f;
        fixture.restitution = circle.Material() ? circle.Material()->Bounciness() : 0.0f;
        fixture.restitutionThreshold = 0;
        fixture.userData.pointer = static_cast<uintptr_t>(circle.gameObject().Layer());
        world_.CreateBody(&def)->CreateFixture(&fixture);
    }
    void Step() {
        world_.Step(Time::kFixedDeltaTime, PhysicsWorld::kVelocityIterations,
                    PhysicsWorld::kPositionIterations);
    }

private:
    // The game's layer table; triggers never make contacts.
    class Filter : public b2ContactFilter {
    public:
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            if (a->IsSensor() || b->IsSensor()) return false;
            return !Physics2D::GetIgnoreLayerCollision(static_cast<int>(a->GetUserData().pointer),
                                                       static_cast<int>(b->GetUserData().pointer));
        }
    };
    Filter filter_;
    b2World world_{b2Vec2(0, 0)};
};

void PlayFrame(benchmark::State& state, Target target) {
    Log::SetQuiet(true);
    VolleyScene scene(static_cast<int>(state.range(0)), target);
    if (!scene.Drawing()) state.SkipWithError("nothing to draw on");
    const long strays = scene.Strays();
    const long before = testing::AllocationCount();
    for (auto _ : state) scene.Frame();
    const long allocations = testing::AllocationCount() - before;
    state.counters["new/frame"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["strays"] =
        benchmark::Counter(double(scene.Strays() - strays), benchmark::Counter::kAvgIterations);
}

void BM_PlayFrameSoftware(benchmark::State& state) {
    PlayFrame(state, Target::Software);
}
void BM_PlayFrameNullDevice(benchmark::State& state) {
    PlayFrame(state, Target::Null);
}

void BM_RawBox2DStep(benchmark::State& state) {
    Log::SetQuiet(true);
    VolleyScene scene(static_cast<int>(state.range(0)), Target::Null);
    RawCopy raw;
    for (auto _ : state) raw.Step();
}

void BM_FloorStep(benchmark::State& state) {
    bench::SweptFloor floor = bench::MakeFloor(bench::Layout(static_cast<int>(state.range(0))));
    for (int i = 0; i < 50; ++i) floor.Step(Time::kFixedDeltaTime);
    for (auto _ : state) floor.Step(Time::kFixedDeltaTime);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)
        ->Arg(300)
        ->Arg(1000)
        ->Arg(3000)
        ->Iterations(kTimedFrames)
        ->Repetitions(3)
        ->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_PlayFrameSoftware)->Apply(Sizes);
BENCHMARK(BM_PlayFrameNullDevice)->Apply(Sizes);
BENCHMARK(BM_RawBox2DStep)->Apply(Sizes);
BENCHMARK(BM_FloorStep)->Apply(Sizes);

// Keeps each benchmark's median CPU time (on a shared machine the wall-clock time also
// holds the moments another process had the core).
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name][std::stoi(run.run_name.args)] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::map<int, double>> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& software = reporter.medians["BM_PlayFrameSoftware"];
    const auto& null = reporter.medians["BM_PlayFrameNullDevice"];
    const auto& raw = reporter.medians["BM_RawBox2DStep"];
    const auto& floor = reporter.medians["BM_FloorStep"];
    std::printf("\nmedian CPU time, us, and as a multiple of the floor step\n");
    std::printf("balls   floor step   raw box2d step     frame, null device      frame, software\n");
    for (const auto& [balls, base] : floor) {
        auto find = [balls = balls](const std::map<int, double>& m) {
            auto it = m.find(balls);
            return it == m.end() ? 0.0 : it->second;
        };
        if (base <= 0) continue;
        std::printf("%5d  %11.1f  %9.1f %6.1fx  %13.1f %6.2fx  %11.1f %6.1fx\n", balls, base, find(raw),
                    find(raw) / base, find(null), find(null) / base, find(software), find(software) / base);
    }
    benchmark::Shutdown();
    return 0;
}
