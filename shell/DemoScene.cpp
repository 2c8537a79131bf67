/*
 * Builds a walled board of numbered squares and a set of balls, and runs them without a player.
 * Build creates everything and hands the balls and squares to one DemoDirector, whose coroutine
 * launches the balls, revives broken squares and ends the demo. Contacts drive the squares: each
 * counts its own number down and adds to the shared tally, which the director reads for its
 * summary line.
 */
#include "shell/DemoScene.h"

#include <cstdio>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Random.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "shell/GameArt.h"

using namespace platform;

namespace DemoScene {
namespace {

constexpr int kBallLayer = 9;
constexpr int kSquareLayer = 10;

struct Tally {
    int hits = 0;
    int broken = 0;
};
// Shared by all squares and read by the director. It outlives a scene, so Build clears it.
Tally gTally;

// A numbered square: every hit takes one off, at zero it breaks.
class DemoSquare : public BehaviourOf<DemoSquare> {
public:
    int value = 1;
    Ref<TextMesh> label;
    Ref<SpriteRenderer> sprite;
    void DeclareRefs(RefList& refs) override {
        refs(label);
        refs(sprite);
    }
    // Redraws on every activation, which is how a revived square shows the new number the director
    // gave it.
    void OnEnable() override { Show(); }
    void OnContactBegin(const Contact&) override {
        ++gTally.hits;
        // A square at 1 breaks on its next hit. It returns before Show, so a 0 is never drawn.
        if (--value <= 0) {
            ++gTally.broken;
            gameObject().SetActive(false);
            return;
        }
        Show();
    }
    void Show() {
        if (label) label->text = std::to_string(value);
        // The number picks the colour, so a square changes colour as it counts down: 17 takes
        // entry 1, 16 takes entry 0, 15 takes entry 7. The sprite names must match those GameArt
        // paints.
        const auto& colours = GameArt::PieceColours();
        if (sprite) sprite->sprite = "square_" + std::string(colours[value % 8].name);
    }
};

// Sends balls up from the bottom now and then, brings broken squares back, and ends the
// demo with a summary line.
class DemoDirector : public BehaviourOf<DemoDirector> {
public:
    float seconds = 0;
    std::vector<Ref<GameObject>> balls;
    std::vector<Ref<DemoSquare>> squares;

    void OnStart() override { StartRoutine(Run()); }

    // The launches are 0.08 s apart, so 24 balls take about 1.9 s, and the end is tested only once
    // a second after that. A demo of 10 seconds therefore stops at the first check past 10, not
    // exactly on it.
    Routine Run() {
        for (size_t i = 0; i < balls.size(); ++i) {
            Launch(*balls[i]);
            co_await WaitSeconds(0.08);
        }
        while (true) {
            co_await WaitSeconds(1.0);
            for (auto& square : squares) {
                // Only broken squares are drawn for, and only a zero brings one back, so they
                // return a few at a time.
                if (square && !square->gameObject().ActiveSelf() && Random::Range(0, 4) == 0) {
                    // Set before the activation, because OnEnable draws the value it finds.
                    square->value = Random::Range(1, 30);
                    square->gameObject().SetActive(true);
                }
            }
            if (seconds > 0 && Time::time >= seconds) {
                std::string line = "demo: " + std::to_string(balls.size()) + " balls, " +
                                   std::to_string(gTally.hits) + " hits, " + std::to_string(gTally.broken) +
                                   " squares broken in " + std::to_string(static_cast<int>(Time::time)) +
                                   " s";
                Log::Debug(line);
                std::printf("%s\n", line.c_str());
                Engine::Current().RequestQuit();
                co_return;
            }
        }
    }

    static void Launch(GameObject& ball) {
        // The start lies inside the walls: the bottom wall's upper face is at -5.85 and the side
        // walls' inner faces at 4.8 either way.
        ball.transform().SetPosition({Random::Range(-3.0f, 3.0f), -5.4f});
        ball.SetActive(true);
        // The angles keep every launch upward: 90 degrees gives (0, 18), and 35 degrees about
        // (14.7, 10.3).
        float angle = Random::Range(35.0f, 145.0f) * kDegToRad;
        ball.GetComponent<Rigidbody2D>()->SetVelocity(Vec2{std::cos(angle), std::sin(angle)} * 18.0f);
    }
};

GameObject* Wall(const char* name, Vec2 at, Vec2 size) {
    GameObject* wall = GameObject::Create(name);
    wall->transform().SetPosition(at);
    // The collider and the sprite get the same size, so balls bounce where the wall is seen to
    // end.
    wall->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* sprite = wall->AddComponent<SpriteRenderer>();
    sprite->sprite = "pixel";
    sprite->size = size;
    sprite->color = Color::Rgb(0x2c3150);
    return wall;
}

}  // namespace

void Build(Scene&, float seconds) {
    gTally = {};
    // Balls pass through one another and meet only walls and squares.
    Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer, true);
    auto bouncy = std::make_shared<PhysicsMaterial2D>(1.0f, 0.0f);

    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>()->orthographicSize = 8.5f;

    Wall("WallLeft", {-4.95f, 0}, {0.3f, 14});
    Wall("WallRight", {4.95f, 0}, {0.3f, 14});
    // At 10.2 wide, the top and bottom walls reach the outer faces of the side walls (5.1 either
    // way), which closes the corners.
    Wall("WallTop", {0, 6.55f}, {10.2f, 0.3f});
    Wall("WallBottom", {0, -6.0f}, {10.2f, 0.3f});

    GameObject* director = GameObject::Create("Demo");
    auto* d = director->AddComponent<DemoDirector>();
    d->seconds = seconds;

    GameObject* board = GameObject::Create("ObjectPooling");
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 9; ++col) {
            // Leaves out diagonals. Any nine columns in a row hold three multiples of 3, so each
            // row keeps six squares and the board thirty.
            if ((row + col) % 3 == 0) continue;
            GameObject* square = GameObject::Create("Square", board);
            square->SetLayer(kSquareLayer);
            // A step of 1.05 for squares of 0.95 leaves gaps of 0.1, and columns 0 to 8 run evenly
            // from -4.2 to 4.2.
            square->transform().SetLocalPosition({-4.2f + col * 1.05f, 4.5f - row * 1.05f});
            square->AddComponent<BoxCollider2D>()->SetSize({0.95f, 0.95f});
            auto* sprite = square->AddComponent<SpriteRenderer>();
            sprite->size = {0.95f, 0.95f};
            GameObject* text = GameObject::Create("Text", square);
            auto* label = text->AddComponent<TextMesh>();
            label->characterHeight = 0.42f;
            label->sortingOrder = 1;
            label->bold = true;
            auto* behaviour = square->AddComponent<DemoSquare>();
            // Start values run from 1 to 17 by cell index: row 1, column 1 is cell 10 and starts
            // at 11; row 2, column 0 is cell 18 and wraps to 2.
            behaviour->value = 1 + (row * 9 + col) % 17;
            behaviour->label = label;
            behaviour->sprite = sprite;
            d->squares.push_back(behaviour);
        }
    }

    for (int i = 0; i < 24; ++i) {
        GameObject* ball = GameObject::Create("Ball");
        ball->SetLayer(kBallLayer);
        auto* body = ball->AddComponent<Rigidbody2D>();
        body->SetBullet(false);
        auto* circle = ball->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.1f);
        circle->SetMaterial(bouncy);
        auto* sprite = ball->AddComponent<SpriteRenderer>();
        sprite->sprite = "ball";
        sprite->size = {0.2f, 0.2f};
        sprite->sortingOrder = 2;
        // Balls wait inactive until Launch places them, turns them on and gives them their speed.
        ball->SetActive(false);
        d->balls.push_back(ball);
    }
}

}  // namespace DemoScene
