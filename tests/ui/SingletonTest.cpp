/*
 * Checks how MonoSingleton picks, finds or makes its one instance among game objects, and that a
 * plain Singleton is built once, on first use. The first component created takes the slot and gets
 * Init. When the slot is empty, Instance searches the active objects, and if that fails it makes a
 * new object under the one named Bootrap. An instance that was merely found does not get Init,
 * which the inits counter brings out.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "ui/MonoSingleton.h"
#include "ui/Singleton.h"

using platform::Engine;
using platform::GameObject;

namespace {

class SdkParams : public MonoSingleton<SdkParams> {
public:
    static constexpr const char* kTypeName = "SdkParams";
    void Init() override {
        ++inits;
        // Noted inside Init to show that the parent is already set by then.
        parentAtInit = gameObject().Parent();
    }
    // Reads the slot directly, because Instance() would search and fill it.
    static bool Present() { return static_cast<bool>(m_Instance); }

    int inits = 0;
    GameObject* parentAtInit = nullptr;
};

SdkParams* AddService(const char* name, bool active = true) {
    GameObject* object = GameObject::Create(name);
    // Switched off before the component is added, so that an inactive service does not become the
    // instance on creation.
    object->SetActive(active);
    return object->AddComponent<SdkParams>();
}

}  // namespace

TEST(MonoSingleton, FirstCreatedBecomesTheInstanceAndALaterOneIsLeftAlone) {
    Engine engine;
    SdkParams* first = AddService("first");
    SdkParams* second = AddService("second");
    EXPECT_EQ(SdkParams::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(second->inits, 0);

    // A frame passes so that a deferred destruction of the second one would show.
    engine.Frame(1 / 60.f);
    EXPECT_NE(GameObject::Find("second"), nullptr);  // not destroyed either
    EXPECT_EQ(SdkParams::Instance(), first);
}

TEST(MonoSingleton, AfterTheInstanceIsDestroyedTheNextAccessFindsAnotherWithoutInit) {
    Engine engine;
    GameObject::Create("Bootrap");
    SdkParams* first = AddService("first");
    SdkParams* second = AddService("second");
    GameObject::Destroy(&first->gameObject());
    EXPECT_EQ(SdkParams::Instance(), first);  // deletion waits for the end of the frame

    engine.Frame(1 / 60.f);
    EXPECT_EQ(SdkParams::Instance(), second);
    EXPECT_EQ(second->inits, 0);
    EXPECT_EQ(GameObject::Find("Bootrap")->Children().size(), 0u);  // found, not made
}

TEST(MonoSingleton, WithNoneAroundOneIsMadeUnderBootrapAndInitialisedBeforeInstanceReturns) {
    Engine engine;
    GameObject* bootrap = GameObject::Create("Bootrap");
    AddService("off", false);  // inactive objects are not found

    SdkParams* made = SdkParams::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->inits, 1);
    EXPECT_EQ(made->parentAtInit, bootrap);
    EXPECT_EQ(made->gameObject().Name(), "SdkParams");
    EXPECT_EQ(made->gameObject().Parent(), bootrap);
    EXPECT_EQ(SdkParams::Instance(), made);
    EXPECT_EQ(bootrap->Children().size(), 1u);
}

TEST(MonoSingleton, WithNoneAroundAndNoBootrapInstanceIsAbsent) {
    Engine engine;
    EXPECT_EQ(SdkParams::Instance(), nullptr);

    GameObject* bootrap = GameObject::Create("Bootrap");
    bootrap->SetActive(false);  // switched off counts as missing
    EXPECT_EQ(SdkParams::Instance(), nullptr);
    EXPECT_EQ(bootrap->Children().size(), 0u);
    EXPECT_EQ(GameObject::Find("SdkParams"), nullptr);
}

TEST(MonoSingleton, QuitResetsTheInstanceAndTheNextAccessSearchesAgain) {
    Engine engine;
    SdkParams* service = AddService("service");
    ASSERT_TRUE(SdkParams::Present());
    engine.NotifyQuit();
    EXPECT_FALSE(SdkParams::Present());
    // Quit empties the slot but leaves the object, so the search finds the same service again;
    // inits stays at 1 because finding does not initialise.
    EXPECT_EQ(SdkParams::Instance(), service);
    EXPECT_EQ(service->inits, 1);
}

namespace {

struct PlayerData : Singleton<PlayerData> {
    PlayerData() { ++constructed; }
    static inline int constructed = 0;
    int props = 0;

    // The instance lives for the whole process; a repeated run of the test starts over.
    static void Forget() {
        instance.reset();
        constructed = 0;
    }
};

}  // namespace

TEST(Singleton, IsMadeOnFirstUseOnceAndKept) {
    PlayerData::Forget();
    EXPECT_EQ(PlayerData::constructed, 0);
    PlayerData& first = PlayerData::Instance();
    first.props = 3;
    // The same address, and the value written through the first reference, show that later calls
    // return the one object.
    EXPECT_EQ(&PlayerData::Instance(), &first);
    EXPECT_EQ(PlayerData::Instance().props, 3);
    EXPECT_EQ(PlayerData::constructed, 1);
}
