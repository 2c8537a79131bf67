#include <gtest/gtest.h>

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

}  // namespace

TEST(Clone, ReferencesIntoTheTemplatePointIntoTheCopy) {
    Engine engine;
    GameObject* outside = GameObject::Create("outside");
    GameObject* tmpl = GameObject::Create("square");
    tmpl->SetLayer(10);
    tmpl->SetTag("brick");
    GameObject* text = GameObject::Create("text", tmpl);
    text->transform().SetLocalPosition({0.5f, 0});
    Holder* h = tmpl->AddComponent<Holder>();
    h->part = text;
    h->self = h;
    h->outside = outside;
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
    Ref<GameObject> bootOnly(GameObject::Find("bootOnly"));
    ASSERT_TRUE(bootOnly);

    class Loader : public BehaviourOf<Loader> {
    public:
        void OnUpdate() override {
            if (!asked) Engine::Current().LoadScene(1);
            asked = true;
            sawBootOnlyAfterAsking = GameObject::Find("bootOnly") != nullptr;
        }
        bool asked = false, sawBootOnlyAfterAsking = false;
    };
    Loader* loader = GameObject::Find("Bootrap")->AddComponent<Loader>();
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
    piece->SetParent(holder, true);
    EXPECT_NEAR(piece->transform().Position().x, 1, 1e-5);
    EXPECT_NEAR(piece->transform().Position().y, 1, 1e-5);
    EXPECT_NEAR(piece->transform().LocalPosition().y, (1 + 1.05f) / 2, 1e-5);
    holder->transform().Translate({0, -1.05f});
    EXPECT_NEAR(piece->transform().Position().y, 1 - 1.05f, 1e-5);
}

TEST(Scene, RootMadePersistentWhileTheSceneSwitchesOnLeavesTheOthersOn) {
    Engine engine;
    class Keeper : public BehaviourOf<Keeper> {
    public:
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
