#pragma once
// The engine: the loaded scenes, the frame loop, time, routines and deferred destruction.
// One engine exists at a time; tests make their own.
//
// One frame (Frame):
//   systems' BeginFrame (input)
//   pending OnStart calls
//   while the accumulator holds a fixed step of scaled time:
//     OnFixedUpdate of every behaviour that has one; systems' FixedStep (physics world step, then
//     contact and trigger hooks); routines waiting for the physics step
//   OnUpdate of every behaviour that has one
//   routines waiting for a frame, for seconds or for a condition
//   systems' LateUpdate (tweens)
//   deferred destruction, then a requested scene load
//   systems' EndFrame (drawing)
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace platform {

class Behaviour;
class Component;
class EngineSystem;
class GameObject;
class Object;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // Scenes by build index.
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Replaces the loaded scene at the end of the frame (at once when no frame runs).
    void LoadScene(int buildIndex);
    // Completes over the next frames; the returned record says when it is done.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    Scene* ActiveScene() const { return active_.get(); }
    Scene& PersistentScene() { return *persistent_; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Advances one frame by the given real seconds (scaled by Time::timeScale).
    void Frame(float unscaledDeltaSeconds);

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Runs every active behaviour's OnApplicationQuit once.
    void NotifyQuit();
    // Switches off and removes every object of every scene, with their hooks, now; the
    // engine stays usable but empty. The destructor does it too: call it first when what
    // the objects' switch-off hooks talk to goes away before the engine does.
    void Teardown();
    void NotifyPause(bool paused);

    RoutineScheduler& Routines() { return routines_; }

    // Every loaded object, roots first, depth first (the persistent scene last).
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;

    // Engine side, used by objects and behaviours.
    void QueueDestroy(Object* object);
    void Register(Behaviour* behaviour);
    void Unregister(Behaviour* behaviour);
    void OnHooksChanged(Behaviour* behaviour);  // its per-frame hooks were switched
    void QueueStart(Behaviour* behaviour);
    void AdoptRoot(std::unique_ptr<GameObject> root, Scene* scene);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);
    void FlushDestroyed();

private:
    void RunStarts();
    void ApplySceneLoad(int buildIndex);
    void CompactBehaviours();
    void TickAsyncLoads();

    struct SceneEntry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };

    RoutineScheduler routines_;
    std::vector<SceneEntry> sceneTable_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<EngineSystem*> systems_;
    // Enabled behaviours in the order they were switched on; removed ones are nulled until
    // compaction. The first holds them all; the fixed-step and frame lists only those with
    // that hook, and those not started yet (their OnStart runs from the first loop to meet
    // them, in their place among the others).
    static constexpr int kNoHole = INT_MAX;
    struct BehaviourList {
        std::vector<Behaviour*> items;
        int firstHole = kNoHole;  // the lowest place nulled since the last compaction
        size_t holes = 0;         // places nulled since then
    };
    enum ListKind { kAllList = 0, kFixedList = 1, kUpdateList = 2, kListCount = 3 };
    BehaviourList lists_[kListCount];
    void AddTo(ListKind kind, Behaviour* b);
    void RemoveFrom(ListKind kind, Behaviour* b);
    void CompactList(ListKind kind);
    void RunHooks(ListKind kind);
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Object*> pendingDestroy_;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    int requestedScene_ = -1;
    int iterating_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    static constexpr int kMaxStepsPerFrame = 12;
    double frameTime_ = 0;
    double fixedTime_ = 0;
    Engine* previous_ = nullptr;
};

}  // namespace platform
