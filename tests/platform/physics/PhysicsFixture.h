#pragma once
// A small engine with a physics world, and builders for the pieces the tests need:
// static boxes (squares, walls, triggers), balls, and a behaviour that records the
// physics events it receives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform::testing {

// Records every contact and trigger entry, and can act on them.
class PhysicsRecorder : public BehaviourOf<PhysicsRecorder> {
public:
    void OnContactBegin(const Contact& c) override {
        contacts.push_back(c);
        steppingDuringCallback = steppingDuringCallback || PhysicsWorld::Current()->IsStepping();
        if (onContact) onContact(c);
    }
    void OnTriggerEnter(Collider& other) override {
        triggers.push_back(other.gameObject().Name());
        steppingDuringCallback = steppingDuringCallback || PhysicsWorld::Current()->IsStepping();
        if (onTrigger) onTrigger(other);
    }

    std::vector<Contact> contacts;
    std::vector<std::string> triggers;  // names of the other objects
    bool steppingDuringCallback = false;
    std::function<void(const Contact&)> onContact;
    std::function<void(Collider&)> onTrigger;
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = Time::kFixedDeltaTime;

    // One engine frame of exactly one physics step, n times.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kStep);
    }

    GameObject* Box(const std::string& name, Vec2 position, Vec2 size, GameObject* parent = nullptr,
                    int layer = 0, bool trigger = false) {
        GameObject* o = GameObject::Create(name, parent);
        o->SetLayer(layer);
        o->transform().SetLocalPosition(position);
        o->AddComponent<BoxCollider2D>(size)->SetIsTrigger(trigger);
        return o;
    }

    GameObject* Ball(const std::string& name, Vec2 position, Vec2 velocity, float radius = 0.1f,
                     std::shared_ptr<PhysicsMaterial2D> material = nullptr, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform().SetLocalPosition(position);
        o->AddComponent<Rigidbody2D>()->SetVelocity(velocity);
        o->AddComponent<CircleCollider2D>(radius)->SetMaterial(std::move(material));
        return o;
    }

    // Four walls of thickness 1 whose inner faces enclose [-halfWidth, halfWidth] x
    // [-halfHeight, halfHeight].
    void Walls(float halfWidth, float halfHeight, int layer = 0) {
        Box("left", {-halfWidth - 0.5f, 0}, {1, 2 * halfHeight + 2}, nullptr, layer);
        Box("right", {halfWidth + 0.5f, 0}, {1, 2 * halfHeight + 2}, nullptr, layer);
        Box("bottom", {0, -halfHeight - 0.5f}, {2 * halfWidth + 2, 1}, nullptr, layer);
        Box("top", {0, halfHeight + 0.5f}, {2 * halfWidth + 2, 1}, nullptr, layer);
    }

    static PhysicsRecorder* Record(GameObject* o) { return o->AddComponent<PhysicsRecorder>(); }
    static Vec2 Velocity(GameObject* o) { return o->GetComponent<Rigidbody2D>()->Velocity(); }
    static Vec2 Where(GameObject* o) { return o->transform().Position().XY(); }

    Engine engine;
    PhysicsWorld physics{engine};
};

}  // namespace platform::testing
