/*
 * Checks two kinds of pool that differ in how a member becomes free. ObjectPooler keeps its
 * members in a list and reads their active state: a member is in use while it is active in the
 * hierarchy, so switching it off is all it takes to return it. ComponentPool keeps a stack of free
 * components instead, and a member comes back only through Recycle. The tests compare the members
 * handed out with the list or stack order, and use a small marker component to recognise clones
 * and count callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "playfield/ObjectPooler.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/shared/ComponentPool.h"

using platform::GameObject;

namespace {

// A component to tell clones by, and to count what the pool callbacks did.
class Marker : public platform::BehaviourOf<Marker> {
public:
    // This count and the next are raised only by the callbacks one ComponentPool test passes in,
    // whereas created is raised by the engine when the component wakes.
    int spawned = 0;
    int recycled = 0;
    int created = 0;
    void OnCreate() override { ++created; }
};

class ObjectPoolerTest : public ::testing::Test {
protected:
    // A pooler on its own object with an inactive template carrying a Marker.
    ObjectPooler* MakePool() {
        GameObject* holder = GameObject::Create("Templates");
        // Switched off before the marker is added, so that the template does not wake.
        holder->SetActive(false);
        templ = GameObject::Create("piece", holder);
        templ->AddComponent<Marker>();
        // The template needs its own flag off as well: the clones go under the pooler, which is
        // active, and would be in use from the start if only the holder kept them off.
        templ->SetActive(false);
        GameObject* object = GameObject::Create("squarePooler");
        auto* pool = object->AddComponent<ObjectPooler>();
        pool->PooledObject = templ;
        pool->Initialize();
        return pool;
    }

    // Belongs to the fixture, so each test starts with a new engine.
    platform::Engine engine;
    GameObject* templ = nullptr;
};

TEST_F(ObjectPoolerTest, StartsWithTenInactiveClonesUnderItself) {
    ObjectPooler* pool = MakePool();
    ASSERT_EQ(pool->PooledObjects.size(), 10u);
    for (const auto& member : pool->PooledObjects) {
        ASSERT_TRUE(member);
        EXPECT_FALSE(member->ActiveSelf());
        EXPECT_EQ(member->Parent(), &pool->gameObject());
        // A clone of an inactive template wakes nothing before it is taken.
        EXPECT_EQ(member->GetComponent<Marker>()->created, 0);
    }
    EXPECT_FALSE(pool->CheckPoolerObjectActive());
}

TEST_F(ObjectPoolerTest, PoolLengthIsTenWhateverWasConfigured) {
    GameObject* object = GameObject::Create("pool");
    // The component is added while its object is off, which lets PoolLength be set to 3 before the
    // pooler is created. The 10 found afterwards shows that the configured value is overwritten.
    object->SetActive(false);
    auto* pool = object->AddComponent<ObjectPooler>();
    pool->PoolLength = 3;
    object->SetActive(true);  // the pooler is created now
    pool->Initialize();
    EXPECT_EQ(pool->PoolLength, 10);
    EXPECT_EQ(pool->PooledObjects.size(), 10u);
}

TEST_F(ObjectPoolerTest, HandsOutTheLowestFreeMemberUntilItIsActivated) {
    ObjectPooler* pool = MakePool();
    GameObject* first = pool->GetPooledObject();
    // Being handed out does not reserve a member. A caller has to activate it before asking again,
    // or it gets the same one twice.
    EXPECT_EQ(pool->GetPooledObject(), first) << "taking does not activate";
    EXPECT_EQ(first, pool->PooledObjects[0].Get());
    first->SetActive(true);
    EXPECT_EQ(pool->GetPooledObject(), pool->PooledObjects[1].Get());
    EXPECT_TRUE(pool->CheckPoolerObjectActive());
    first->SetActive(false);  // free again at once
    EXPECT_EQ(pool->GetPooledObject(), first);
}

TEST_F(ObjectPoolerTest, GrowsByOneWhenFullAndReusesFreedMembersInListOrder) {
    ObjectPooler* pool = MakePool();
    for (int i = 0; i < 10; ++i) pool->GetPooledObject()->SetActive(true);
    // With members 0 to 9 active, the pool adds one at index 10 and hands it out inactive. It
    // stays the lowest free member until someone activates it, so asking again does not grow the
    // list.
    GameObject* eleventh = pool->GetPooledObject();
    ASSERT_EQ(pool->PooledObjects.size(), 11u);
    EXPECT_EQ(eleventh, pool->PooledObjects[10].Get());
    EXPECT_FALSE(eleventh->ActiveSelf());
    EXPECT_EQ(pool->GetPooledObject(), eleventh) << "an unused new member is not made twice";
    // Member 7 is freed before member 2, yet 2 comes out first: the place in the list decides, not
    // the order of freeing.
    pool->PooledObjects[7]->SetActive(false);
    pool->PooledObjects[2]->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject(), pool->PooledObjects[2].Get());
    EXPECT_EQ(pool->PooledObjects.size(), 11u);
}

// A volley's worth of members switched on and off by others, in any order, through their
// own objects or their parent's: the pool always hands out what a walk of the list would.
TEST_F(ObjectPoolerTest, KeepsHandingOutTheLowestFreeMemberWhoeverSwitchesThemAndHow) {
    ObjectPooler* pool = MakePool();
    GameObject* holder = GameObject::Create("holder");
    // The first ten members were already made under the pooler when this is set, which is why the
    // end of the test switches off both the holder and the pooler.
    pool->Parent = holder;
    for (int i = 0; i < 300; ++i) pool->GetPooledObject()->SetActive(true);
    // The plain walk that the pool's answers are measured against. It skips destroyed members and
    // judges by the whole hierarchy, so a member under an inactive parent counts as free.
    auto lowestFree = [pool]() -> GameObject* {
        for (const auto& m : pool->PooledObjects)
            if (m && !m->ActiveInHierarchy()) return m.Get();
        return nullptr;
    };
    // A fixed seed makes each run repeat the same sequence, so a failing round can be reproduced.
    // The arithmetic wraps at 32 bits, and the shift by 8 drops the low bits, which repeat soonest
    // in such a generator.
    uint32_t seed = 7;
    for (int round = 0; round < 2000; ++round) {
        seed = seed * 1664525u + 1013904223u;
        GameObject* member = pool->PooledObjects[(seed >> 8) % pool->PooledObjects.size()].Get();
        // Every third round flips a random member behind the pool's back; the other two take one
        // through the pool and activate it.
        if (round % 3 == 0) {
            member->SetActive(!member->ActiveSelf());
        } else {
            // Must be worked out before the take, because a take from a full pool adds a member
            // and would change the answer.
            GameObject* expected = lowestFree();
            GameObject* taken = pool->GetPooledObject();
            if (expected) {
                ASSERT_EQ(taken, expected) << "round " << round;
            } else {
                ASSERT_EQ(taken, pool->PooledObjects.back().Get()) << "a new member when all are in use";
            }
            taken->SetActive(true);
        }
    }
    // A destroyed member is passed over; switching the parents off frees everything.
    pool->PooledObjects[3]->SetActive(false);
    // Freeing two members leaves at least one free after the lowest is destroyed, so the check for
    // another one cannot come up empty.
    pool->PooledObjects[9]->SetActive(false);
    GameObject* lowest = pool->GetPooledObject();
    GameObject::Destroy(lowest);
    // Gives the destruction a frame to take effect before the list is walked again.
    engine.Frame(1.0f / 60);
    GameObject* next = lowestFree();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pool->GetPooledObject(), next);
    // The size must not change from here on: with both parents off no member is in use, so the
    // next request has to find an old one instead of adding another.
    const size_t members = pool->PooledObjects.size();
    holder->SetActive(false);
    pool->gameObject().SetActive(false);
    EXPECT_FALSE(pool->CheckPoolerObjectActive());
    EXPECT_EQ(pool->GetPooledObject(), lowestFree());
    EXPECT_EQ(pool->PooledObjects.size(), members);
}

TEST_F(ObjectPoolerTest, WithoutATemplateMakesNamedBlanksWithTheExtraComponents) {
    GameObject* object = GameObject::Create("brokenPooler");
    auto* pool = object->AddComponent<ObjectPooler>();
    // With PooledObject left unset, the pool makes empty objects named after its own object and
    // runs each of these functions on them, which is how the blanks get their components.
    pool->Initialize({[](GameObject& o) { o.AddComponent<Marker>(); }});
    ASSERT_EQ(pool->PooledObjects.size(), 10u);
    EXPECT_EQ(pool->PooledObjects[0]->Name(), "brokenPooler PooledObject");
    EXPECT_NE(pool->PooledObjects[0]->GetComponent<Marker>(), nullptr);
}

TEST_F(ObjectPoolerTest, ManagerBuildsTheNamedPoolsOnceAndOffAllObjectFreesEverything) {
    GameObject* holder = GameObject::Create("ObjectPooling");
    GameObject* templates = GameObject::Create("Templates", holder);
    templates->SetActive(false);
    auto* manager = holder->AddComponent<ObjectPoolerManager>();
    ASSERT_EQ(ObjectPoolerManager::Instance(), manager);
    int pools = 0;
    // The Templates object is a child too but has no pooler, so it adds nothing to the count.
    for (const auto& child : holder->Children()) pools += child->GetComponent<ObjectPooler>() ? 1 : 0;
    EXPECT_EQ(pools, 28);
    // The misspelt object names are the pools' own.
    EXPECT_EQ(manager->effectTouchTgbrPooler->gameObject().Name(), "effectTouchTgbtPooler");
    EXPECT_EQ(manager->triagleTopLeftPooler->gameObject().Name(), "triagleTopLeftPooler");
    EXPECT_EQ(manager->ballPooler->PooledObjects.size(), 10u);

    manager->OffAllObject();  // nothing in use: nothing changes
    // One member from each of two pools is activated, to show that a single call reaches more than
    // one pool.
    manager->squarePooler->GetPooledObject()->SetActive(true);
    manager->ballPooler->GetPooledObject()->SetActive(true);
    manager->OffAllObject();
    EXPECT_FALSE(manager->squarePooler->CheckPoolerObjectActive());
    EXPECT_FALSE(manager->ballPooler->CheckPoolerObjectActive());

    // A second manager (the scene built again) leaves at once, unseen by name.
    GameObject* second = GameObject::Create("ObjectPooling");
    second->AddComponent<ObjectPoolerManager>();
    EXPECT_EQ(ObjectPoolerManager::Instance(), manager);
    EXPECT_EQ(GameObject::Find("ObjectPooling"), holder);
    EXPECT_TRUE(second->Children().empty());
}

// ---- ComponentPool ----

using Extend::Pool::ComponentPool;

class ComponentPoolTest : public ::testing::Test {
protected:
    Marker* LiveMarker(const char* name) { return GameObject::Create(name)->AddComponent<Marker>(); }
    platform::Engine engine;
};

TEST_F(ComponentPoolTest, AnExistingTemplateIsTheFirstFreeMember) {
    Marker* icon = LiveMarker("icon");
    ComponentPool<Marker> pool;
    // The true flag makes the template itself a member. It goes in as if recycled, so the recycle
    // callback runs once before anything is spawned, and the first Spawn returns the icon and not
    // a clone.
    pool.CreateFromTemplete(
        icon, true, [](Marker* m) { ++m->spawned; }, [](Marker* m) { ++m->recycled; });
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.countActive(), 0);
    EXPECT_EQ(icon->recycled, 1);
    EXPECT_EQ(pool.Spawn(), icon) << "no clone while a free member is there";
    EXPECT_EQ(icon->spawned, 1);
    EXPECT_EQ(pool.countActive(), 1);
}

TEST_F(ComponentPoolTest, SpawnClonesUnderTheParentAndPopsTheLastRecycled) {
    Marker* icon = LiveMarker("icon");
    GameObject* parent = GameObject::Create("FlyLayer");
    ComponentPool<Marker> pool;
    // With false the template stays out of the pool, so even the first Spawn has to clone, and the
    // clones go under the given parent.
    pool.CreateFromTemplete(icon, parent, false);
    Marker* a = pool.Spawn();
    Marker* b = pool.Spawn();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, icon);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->gameObject().Parent(), parent);
    EXPECT_EQ(pool.countAll(), 2);
    pool.Recycle(a);
    // Recycled last, b lies on top of the stack and comes out first, then a. Both are old members,
    // so the total stays at two.
    pool.Recycle(b);
    EXPECT_EQ(pool.Spawn(), b);
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_EQ(pool.countAll(), 2);
    pool.Recycle(a);
    // At this point a is free and b is still out. Only a is dropped from the stack, and the total
    // still counts both.
    pool.Clear();
    EXPECT_EQ(pool.countInactive(), 0);
    EXPECT_EQ(pool.countAll(), 2) << "clearing forgets free members only";
}

TEST_F(ComponentPoolTest, OnlyARecycleOfTheTopElementIsCaughtAsDouble) {
    ComponentPool<Marker> pool;
    pool.CreateFromTemplete(LiveMarker("icon"), false);
    Marker* a = pool.Spawn();
    Marker* b = pool.Spawn();
    {
        platform::LogCapture log;
        pool.Recycle(a);
        // The element on top is a itself, so this second call is refused with an error and the
        // free count stays at one.
        pool.Recycle(a);
        EXPECT_EQ(log.Count("Internal error. The element has already recycle."), 1);
        EXPECT_EQ(pool.countInactive(), 1);
    }
    {
        platform::LogCapture log;
        pool.Recycle(b);
        // Now b is on top, and the check looks no deeper, so a is entered a second time: three
        // free entries for two members. Callers must recycle a member only once for each spawn.
        pool.Recycle(a);  // A, B, A: not detected
        EXPECT_EQ(log.ErrorCount(), 0);
        EXPECT_EQ(pool.countInactive(), 3);
    }
}

}  // namespace
