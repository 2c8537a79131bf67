#include <gtest/gtest.h>

#include <cmath>

#include "CoreFixture.h"
#include "platform/core/CloneMap.h"

using namespace platform;
using namespace platform::testing;

namespace {

class Holder : public BehaviourOf<Holder> {
public:
    Ref<GameObject> part;
    Ref<Holder> self;
    Ref<GameObject> outside;
    void DeclareRefs(RefList& refs) override {
        refs(part);
        refs(self);
        refs(outside);
    }
};

// Classes for the casts GetComponent makes: a chain of two, one beside it, and one whose
// component part does not come first (so a cast must move the pointer).
class Shape : public BehaviourOf<Shape> {};
class Square : public Shape {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Square>(*this); }
};
class Label : public BehaviourOf<Label> {};
struct Weight {
    virtual ~Weight() = default;
    double grams = 7;
};
class Stone : public Weight, public BehaviourOf<Stone> {};

}  // namespace

// Whether a component is of a class is kept per class after the first cast: every answer,
// first or later, must be the cast's own, with the pointer where the cast puts it.
TEST(Scene, GetComponentFindsTheFirstOfAClassAsACastWouldEveryTime) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    Label* label = a->AddComponent<Label>();
    Square* square = a->AddComponent<Square>();
    GameObject* b = GameObject::Create("b");
    Shape* shape = b->AddComponent<Shape>();
    Stone* stone = b->AddComponent<Stone>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(a->GetComponent<Shape>(), square) << round;
        EXPECT_EQ(a->GetComponent<Square>(), square) << round;
        EXPECT_EQ(a->GetComponent<Label>(), label) << round;
        EXPECT_EQ(a->GetComponent<Stone>(), nullptr) << round;
        EXPECT_EQ(b->GetComponent<Shape>(), shape) << round;
        EXPECT_EQ(b->GetComponent<Square>(), nullptr) << round;
        EXPECT_EQ(b->GetComponent<Label>(), nullptr) << round;
        ASSERT_EQ(b->GetComponent<Stone>(), stone) << round;
        EXPECT_EQ(b->GetComponent<Stone>()->grams, 7) << round;
        EXPECT_EQ(b->GetComponent<Weight>(), static_cast<Weight*>(stone)) << round;
        EXPECT_EQ(static_cast<const GameObject*>(a)->GetComponent<const Shape>(), square) << round;
    }
}

TEST(Clone, ReferencesIntoTheTemplatePointIntoTheCopy) {
    Engine engine;
    GameObject* outside = GameObject::Create("outside");
    GameObject* tmpl = GameObject::Create("square");
    tmpl->SetLayer(10);
    tmpl->SetTag("brick");
    GameObject* text = GameObject::Create("text", tmpl);
    text->transform().SetLocalPosition({0.5f, 0});
    Holder* h = tmpl->AddComponent<Holder>();
    // The three references cover the three cases: a child of the template, a component on the
    // template itself, and an object the template does not contain.
    h->part = text;
    h->self = h;
    h->outside = outside;
    // Switched off before cloning so that the copy's own active flag can be checked as well.
    tmpl->SetActive(false);

    GameObject* copy = GameObject::Instantiate(*tmpl);
    Holder* hc = copy->GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_NE(hc, h);
    EXPECT_EQ(hc->part.Get(), copy->FindChild("text"));
    EXPECT_EQ(hc->self.Get(), hc);
    EXPECT_EQ(hc->outside.Get(), outside);  // outside the template: unchanged
    EXPECT_EQ(copy->Layer(), 10);
    EXPECT_EQ(copy->Tag(), "brick");
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->FindChild("text")->transform().LocalPosition(), Vec3(0.5f, 0));
}

TEST(Scene, SynchronousLoadTakesEffectAtEndOfFrameAndKeepsPersistentObjects) {
    Engine engine;
    engine.RegisterScene(0, "boot", [](Scene&) {
        GameObject* keep = GameObject::Create("Bootrap");
        GameObject::DontDestroyOnLoad(keep);
        GameObject::Create("bootOnly");
    });
    engine.RegisterScene(1, "play", [](Scene&) { GameObject::Create("ObjectPooling"); });
    engine.LoadScene(0);
    // The lookup succeeds without a frame having run: a load requested outside a frame has already
    // built its scene when LoadScene returns.
    Ref<GameObject> bootOnly(GameObject::Find("bootOnly"));
    ASSERT_TRUE(bootOnly);

    class Loader : public BehaviourOf<Loader> {
    public:
        void OnUpdate() override {
            // The flag limits the request to the first update. The lookup below then runs in that
            // same update, after the request, and must still find the old scene's object.
            if (!asked) Engine::Current().LoadScene(1);
            asked = true;
            sawBootOnlyAfterAsking = GameObject::Find("bootOnly") != nullptr;
        }
        bool asked = false, sawBootOnlyAfterAsking = false;
    };
    // The loader sits on the persistent object, so the pointer can still be read after the scene
    // change has destroyed "bootOnly".
    Loader* loader = GameObject::Find("Bootrap")->AddComponent<Loader>();
    // Exactly one frame: a second update would overwrite sawBootOnlyAfterAsking after "bootOnly"
    // had gone.
    engine.Frame(kFrame);
    EXPECT_TRUE(loader->sawBootOnlyAfterAsking);
    EXPECT_FALSE(bootOnly);
    EXPECT_NE(GameObject::Find("Bootrap"), nullptr);
    EXPECT_NE(GameObject::Find("ObjectPooling"), nullptr);
    EXPECT_EQ(engine.ActiveScene()->BuildIndex(), 1);
}

TEST(Scene, AsynchronousLoadCompletesOverFrames) {
    Engine engine;
    engine.RegisterScene(1, "play", [](Scene&) { GameObject::Create("board"); });
    auto load = engine.LoadSceneAsync(1);
    EXPECT_FALSE(load->isDone);
    engine.Frame(kFrame);
    EXPECT_FALSE(load->isDone);
    int frames = 1;
    // The limit of ten frames makes a load that does not complete fail the test instead of hanging
    // it.
    while (!load->isDone && frames < 10) {
        engine.Frame(kFrame);
        ++frames;
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_GT(frames, 1);
    EXPECT_NE(GameObject::Find("board"), nullptr);
}

TEST(Scene, FindByPathAndTransformsKeepWorldPositionWhenReparented) {
    Engine engine;
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("PanelPause", canvas);
    GameObject* button = GameObject::Create("ButContinue", panel);
    EXPECT_EQ(GameObject::Find("Canvas/PanelPause/ButContinue"), button);
    EXPECT_EQ(GameObject::Find("Canvas/PanelPause/Missing"), nullptr);

    GameObject* holder = GameObject::Create("ObjectPooling");
    holder->transform().SetPosition({0, -1.05f});
    holder->transform().SetLocalScale({2, 2, 1});
    GameObject* piece = GameObject::Create("piece");
    piece->transform().SetPosition({1, 1});
    // The second argument keeps the world position, so the local one is recomputed from the
    // holder's offset and scale: y becomes (1 + 1.05) / 2 = 1.025.
    piece->SetParent(holder, true);
    EXPECT_NEAR(piece->transform().Position().x, 1, 1e-5);
    EXPECT_NEAR(piece->transform().Position().y, 1, 1e-5);
    EXPECT_NEAR(piece->transform().LocalPosition().y, (1 + 1.05f) / 2, 1e-5);
    // Moving the parent carries the child along: its world y goes from 1 to -0.05.
    holder->transform().Translate({0, -1.05f});
    EXPECT_NEAR(piece->transform().Position().y, 1 - 1.05f, 1e-5);
}

TEST(Scene, RootMadePersistentWhileTheSceneSwitchesOnLeavesTheOthersOn) {
    Engine engine;
    class Keeper : public BehaviourOf<Keeper> {
    public:
        // Moves its own root to the persistent scene during the load, so the scene's set of roots
        // changes while it is being switched on. The two roots created after it show whether later
        // ones get skipped.
        void OnCreate() override { GameObject::DontDestroyOnLoad(&gameObject()); }
    };
    engine.RegisterScene(0, "boot", [](Scene&) {
        GameObject::Create("TQSdkCallback")->AddComponent<Keeper>();
        GameObject::Create("next");
        GameObject::Create("last");
    });
    engine.LoadScene(0);
    EXPECT_NE(GameObject::Find("TQSdkCallback"), nullptr);
    EXPECT_NE(GameObject::Find("next"), nullptr);
    EXPECT_NE(GameObject::Find("last"), nullptr);
    EXPECT_EQ(GameObject::Find("TQSdkCallback")->GetScene(), &engine.PersistentScene());
}

// A world position, turn and scale are walked up the parents once and summed back down
// from the root, and so is a world position set; they must be the very numbers of the
// definitions taken one parent at a time (a parent's TransformPoint or
// InverseTransformPoint, the sums of the turns from the root, the products of the scales),
// whatever the depth, past the depth walked at once too.
TEST(Scene, WorldPoseOfAChainIsTheNumbersOfOneParentAtATime) {
    for (const int depth : {0, 1, 2, 5, 16, 17, 24}) {
        Engine engine;
        GameObject* object = GameObject::Create("0");
        std::vector<GameObject*> chain{object};
        for (int i = 1; i <= depth; ++i) {
            GameObject* child = GameObject::Create(std::to_string(i), chain.back());
            chain.push_back(child);
        }
        for (size_t i = 0; i < chain.size(); ++i) {
            Transform& t = chain[i]->transform();
            // Magnitudes far apart, so that sums taken in another order round otherwise.
            const float k = float(i), m = std::pow(2.7f, float(i % 7));
            t.SetLocalPosition({0.3f * k - 1.1f, 2.7f - 0.45f * k, 0.013f * m - 0.37f});
            // Every third one does not turn, as most of the game's objects.
            t.SetLocalRotation(i % 3 == 0 ? 0.0f : 0.37f * m - 11.3f);
            t.SetLocalScale({1.0f + 0.07f * k, 0.9f + 0.0013f * m, 1});
        }
        const Transform& leaf = chain.back()->transform();
        const Transform* parent = leaf.Parent();
        const Vec2 expected =
            parent ? parent->TransformPoint(leaf.LocalPosition().XY()) : leaf.LocalPosition().XY();
        float z = chain.front()->transform().LocalPosition().z;
        for (size_t i = 1; i < chain.size(); ++i) z = z + chain[i]->transform().LocalPosition().z;

        const Vec3 position = leaf.Position();
        EXPECT_EQ(position.x, expected.x) << "depth " << depth;
        EXPECT_EQ(position.y, expected.y) << "depth " << depth;
        EXPECT_EQ(position.z, z) << "depth " << depth;
        const Transform::PlanePose pose = leaf.Pose();
        EXPECT_EQ(pose.position.x, expected.x) << "depth " << depth;
        EXPECT_EQ(pose.position.y, expected.y) << "depth " << depth;
        EXPECT_EQ(pose.rotation, leaf.Rotation()) << "depth " << depth;
        EXPECT_EQ(pose.lossyScale.x, leaf.LossyScale().x) << "depth " << depth;
        EXPECT_EQ(pose.lossyScale.y, leaf.LossyScale().y) << "depth " << depth;

        // And back: placed at a world point, it is where the parent's own inverse puts it.
        const Vec3 target{3.3f, -7.1f, 0.77f};
        Transform& moved = chain.back()->transform();
        moved.SetPosition(target);
        const Vec2 local = parent ? parent->InverseTransformPoint(target.XY()) : target.XY();
        float parentZ = chain.front()->transform().LocalPosition().z;
        for (size_t i = 1; i + 1 < chain.size(); ++i)
            parentZ = parentZ + chain[i]->transform().LocalPosition().z;
        EXPECT_EQ(moved.LocalPosition().x, local.x) << "depth " << depth;
        EXPECT_EQ(moved.LocalPosition().y, local.y) << "depth " << depth;
        EXPECT_EQ(moved.LocalPosition().z, parent ? target.z - parentZ : target.z) << "depth " << depth;
    }
}
