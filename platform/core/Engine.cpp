#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"

namespace platform {
namespace {

Engine* gEngine = nullptr;

void VisitTree(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    // Index loop: a visitor may add children.
    for (size_t i = 0; i < object.Children().size(); ++i) VisitTree(*object.Children()[i], visit);
}

// Runs OnRemoved from the leaves up and frees nothing; the caller releases the tree afterwards.
void RemoveTree(GameObject& object) {
    for (const auto& child : object.Children()) RemoveTree(*child);
    for (const auto& c : object.Components()) c->OnRemoved();
}

}  // namespace

Engine::Engine() : previous_(gEngine) {
    gEngine = this;
    Time::Reset();
    active_ = std::make_unique<Scene>(-1, "untitled");
    // No builder runs for these two scenes, so they count as loaded at once and AdoptRoot switches
    // their new roots on immediately.
    active_->loaded_ = true;
    persistent_ = std::make_unique<Scene>(-2, "persistent");
    persistent_->loaded_ = true;
}

Engine::~Engine() {
    Teardown();
    gEngine = previous_;
}

void Engine::Teardown() {
    // Everything is switched off and removed while the engine still exists for the hooks.
    auto teardown = [](std::unique_ptr<Scene>& scene) {
        if (!scene) return;
        // Two passes: every root is switched off before the first OnRemoved runs, so an OnDisable
        // hook can still reach the scene's other trees.
        for (auto& root : scene->roots_) root->RefreshActive(false);
        for (auto& root : scene->roots_) RemoveTree(*root);
        scene->roots_.clear();
    };
    teardown(active_);
    teardown(persistent_);
}

Engine& Engine::Current() {
    // Needs a living engine; code that may run without one asks Exists first, as the Behaviour
    // destructor does.
    return *gEngine;
}
bool Engine::Exists() {
    return gEngine != nullptr;
}

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    // A later registration under the same index replaces the earlier one.
    std::erase_if(sceneTable_, [buildIndex](const SceneEntry& e) { return e.buildIndex == buildIndex; });
    sceneTable_.push_back({buildIndex, std::move(name), std::move(builder)});
}

void Engine::LoadScene(int buildIndex) {
    if (inFrame_) {
        // A single slot, so the last request made in a frame wins.
        requestedScene_ = buildIndex;
    } else {
        ApplySceneLoad(buildIndex);
    }
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(int buildIndex) {
    auto load = std::make_shared<AsyncLoad>();
    load->buildIndex = buildIndex;
    asyncLoads_.push_back(load);
    return load;
}

void Engine::TickAsyncLoads() {
    // An asynchronous load takes two frames: one to "read", one to switch.
    for (auto& load : asyncLoads_) {
        // One step per frame: 0 to 0.5, then 0.9 together with the request, and ApplySceneLoad
        // finishes it. A load whose request was overwritten is not done and asks again next frame.
        if (load->progress < 0.5f) {
            load->progress = 0.5f;
        } else if (!load->isDone) {
            requestedScene_ = load->buildIndex;
            load->progress = 0.9f;
        }
    }
}

void Engine::ApplySceneLoad(int buildIndex) {
    auto entry = std::find_if(sceneTable_.begin(), sceneTable_.end(),
                              [buildIndex](const SceneEntry& e) { return e.buildIndex == buildIndex; });
    // Checked before anything is torn down, so an unknown index leaves the current scene running.
    if (entry == sceneTable_.end()) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    std::unique_ptr<Scene> old = std::move(active_);
    for (auto& root : old->roots_) root->RefreshActive(false);
    for (auto& root : old->roots_) RemoveTree(*root);
    old->roots_.clear();
    old.reset();
    CompactBehaviours();

    active_ = std::make_unique<Scene>(entry->buildIndex, entry->name);
    SceneBuilder builder = entry->builder;  // the builder may register scenes
    builder(*active_);
    // Until now AdoptRoot has kept the builder's roots switched off. Their hooks therefore first
    // run when the whole scene stands.
    active_->loaded_ = true;
    // A snapshot: hooks may move roots to the persistent scene or add new ones (which
    // switch on by themselves, the scene being loaded now).
    std::vector<Ref<GameObject>> built;
    built.reserve(active_->roots_.size());
    for (const auto& root : active_->roots_) built.emplace_back(root.get());
    for (const Ref<GameObject>& root : built) {
        // Skips a root that is gone, or that an earlier hook has put under a parent.
        if (GameObject* g = root.Get(); g && !g->Parent()) g->RefreshActive(true);
    }

    for (auto& load : asyncLoads_) {
        // A load below 0.9 has not asked for its switch yet, so another request for the same scene
        // does not complete it.
        if (load->buildIndex == buildIndex && load->progress >= 0.9f) {
            load->progress = 1;
            load->isDone = true;
        }
    }
    std::erase_if(asyncLoads_, [](const auto& l) { return l->isDone; });
}

// Takes ownership; a null scene means the active one. RefreshActive comes last because it can run
// hooks, which should find the parent, scene and root list already settled.
void Engine::AdoptRoot(std::unique_ptr<GameObject> root, Scene* scene) {
    if (!scene) scene = active_.get();
    GameObject* raw = root.get();
    raw->parent_ = nullptr;
    raw->SetSceneRecursive(scene);
    scene->roots_.push_back(std::move(root));
    raw->RefreshActive(scene->loaded_);
}

// Hands ownership to the caller without switching anything off; null when the object is not a root
// of either scene.
std::unique_ptr<GameObject> Engine::ReleaseRoot(GameObject* root) {
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        auto& roots = scene->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [root](const auto& r) { return r.get() == root; });
        if (it != roots.end()) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            roots.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(systems_, system);
}

void Engine::AddTo(ListKind kind, Behaviour* b) {
    if (b->listIndex_[kind] >= 0) return;
    b->listIndex_[kind] = static_cast<int>(lists_[kind].items.size());
    lists_[kind].items.push_back(b);
}

void Engine::RemoveFrom(ListKind kind, Behaviour* b) {
    int& index = b->listIndex_[kind];
    if (index < 0) return;
    BehaviourList& list = lists_[kind];
    list.items[index] = nullptr;
    if (index < list.firstHole) list.firstHole = index;
    ++list.holes;
    index = -1;
}

void Engine::Register(Behaviour* b) {
    if (b->listIndex_[kAllList] >= 0) return;
    AddTo(kAllList, b);
    if (!b->started_ || (b->frameHooks_ & Behaviour::kFixedUpdateHook)) AddTo(kFixedList, b);
    if (!b->started_ || (b->frameHooks_ & Behaviour::kUpdateHook)) AddTo(kUpdateList, b);
}

void Engine::OnHooksChanged(Behaviour* b) {
    // Only an enabled behaviour is listed. One that gains a hook joins the end of that
    // list; one that loses it leaves once it has started.
    if (b->listIndex_[kAllList] < 0) return;
    if (b->frameHooks_ & Behaviour::kFixedUpdateHook) {
        AddTo(kFixedList, b);
    } else if (b->started_) {
        RemoveFrom(kFixedList, b);
    }
    if (b->frameHooks_ & Behaviour::kUpdateHook) {
        AddTo(kUpdateList, b);
    } else if (b->started_) {
        RemoveFrom(kUpdateList, b);
    }
}

void Engine::Unregister(Behaviour* b) {
    for (int kind = 0; kind < kListCount; ++kind) RemoveFrom(static_cast<ListKind>(kind), b);
    if (b->startQueued_) {
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), b, static_cast<Behaviour*>(nullptr));
        b->startQueued_ = false;
    }
}

void Engine::QueueStart(Behaviour* b) {
    if (b->startQueued_) return;
    b->startQueued_ = true;
    pendingStarts_.push_back(b);
}

void Engine::RunStarts() {
    // The size is read afresh on each turn, so behaviours queued by an OnStart still start in this
    // pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i];
        if (!b) continue;
        b->startQueued_ = false;
        pendingStarts_[i] = nullptr;
        b->RunStartIfNeeded();
    }
    pendingStarts_.clear();
}

void Engine::CompactList(ListKind kind) {
    // Nothing removed since the last compaction: nothing moves (the lists hold thousands
    // of balls and flashes in a volley, and this runs after every step and frame).
    BehaviourList& list = lists_[kind];
    if (list.firstHole == kNoHole) return;
    // Those before the first removed one keep their places.
    size_t out = static_cast<size_t>(list.firstHole);
    list.firstHole = kNoHole;
    list.holes = 0;
    for (size_t i = out; i < list.items.size(); ++i) {
        if (Behaviour* b = list.items[i]) {
            b->listIndex_[kind] = static_cast<int>(out);
            list.items[out++] = b;
        }
    }
    list.items.resize(out);
}

void Engine::CompactBehaviours() {
    if (iterating_ > 0) return;
    // The list of them all is not walked each frame: it waits until half of it is holes
    // (flashes leave it every frame in a volley).
    BehaviourList& all = lists_[kAllList];
    if (all.holes * 2 >= all.items.size()) CompactList(kAllList);
    CompactList(kFixedList);
    CompactList(kUpdateList);
}

void Engine::RunHooks(ListKind kind) {
    const unsigned char hook = kind == kFixedList ? Behaviour::kFixedUpdateHook : Behaviour::kUpdateHook;
    ++iterating_;
    std::vector<Behaviour*>& items = lists_[kind].items;
    const size_t count = items.size();  // those switched on during the loop wait for the next
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = items[i];
        if (!b) continue;
        b->RunStartIfNeeded();
        if (!(b->frameHooks_ & hook)) {
            // Listed only to be started: it is, now or earlier.
            if (b->started_) RemoveFrom(kind, b);
            continue;
        }
        if (b->IsActiveAndEnabled()) {
            if (kind == kFixedList) {
                b->OnFixedUpdate();
            } else {
                b->OnUpdate();
            }
        }
    }
    --iterating_;
}

void Engine::Frame(float unscaledDelta) {
    inFrame_ = true;
    ++Time::frameCount;  // first, so that waits begun between frames count from the previous one
    Time::unscaledDeltaTime = unscaledDelta;
    Time::unscaledTime += unscaledDelta;
    float scaledDelta = unscaledDelta * Time::timeScale;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
    TickAsyncLoads();
    RunStarts();

    // The frame clock moves first; fixed steps then catch the physics clock up with it,
    // so inside a step the engine time is the step's own time.
    frameTime_ += scaledDelta;
    constexpr double kEpsilon = 1e-7;  // keeps 1/60 s frames from drifting a step late through rounding
    int steps = 0;
    while (fixedTime_ + Time::kFixedDeltaTime <= frameTime_ + kEpsilon) {
        if (++steps > kMaxStepsPerFrame) {
            fixedTime_ = frameTime_;  // a long stall: drop the backlog rather than spiral
            break;
        }
        fixedTime_ += Time::kFixedDeltaTime;
        Time::inFixedStep = true;
        Time::deltaTime = Time::kFixedDeltaTime;
        Time::time = fixedTime_;
        RunHooks(kFixedList);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(Time::kFixedDeltaTime);
        routines_.ResumePhysicsStepWaiters();
        Time::inFixedStep = false;
        CompactBehaviours();
    }
    Time::time = frameTime_;
    Time::deltaTime = scaledDelta;

    RunHooks(kUpdateList);
    CompactBehaviours();

    routines_.ResumeFrameWaiters(Time::time);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate(scaledDelta);

    FlushDestroyed();
    if (requestedScene_ >= 0) {
        int index = requestedScene_;
        requestedScene_ = -1;
        ApplySceneLoad(index);
    }
    inFrame_ = false;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
}

void Engine::QueueDestroy(Object* object) {
    if (object->destroyPending_) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->MarkDestroyPending();
    } else {
        object->destroyPending_ = true;
    }
    pendingDestroy_.push_back(object);
}

void Engine::FlushDestroyed() {
    // Destroying may queue more (OnDestroy destroying something else): loop until empty.
    while (!pendingDestroy_.empty()) {
        std::vector<Object*> batch;
        // The swap leaves an empty queue for hooks to add to while this batch is worked through.
        batch.swap(pendingDestroy_);
        std::vector<std::pair<uint32_t, uint32_t>> ids;
        // Read while the whole batch still exists. Deleting one object can leave later pointers
        // dangling, so they are followed only after IsAlive has confirmed the pair.
        for (Object* o : batch) ids.emplace_back(o->Slot(), o->Generation());
        for (size_t i = 0; i < batch.size(); ++i) {
            if (!Object::IsAlive(ids[i].first, ids[i].second)) continue;  // went with its parent
            Object* o = batch[i];
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                // The hooks run while the object is still attached; only then does its parent, or
                // its scene for a root, give up the pointer that reset frees.
                go->RefreshActive(false);
                RemoveTree(*go);
                if (GameObject* parent = go->Parent()) {
                    parent->DetachChild(go).reset();
                } else {
                    ReleaseRoot(go).reset();
                }
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject& owner = c->gameObject();
                owner.ApplyComponentState(*c);  // pending: leaves the world
                c->OnRemoved();
                std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
            }
        }
    }
    CompactBehaviours();
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        // By index, because a visitor that adds a root can make the vector reallocate.
        for (size_t i = 0; i < scene->roots_.size(); ++i) VisitTree(*scene->roots_[i], visit);
    }
}

void Engine::NotifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    std::vector<Behaviour*> snapshot;
    for (Behaviour* b : lists_[kAllList].items)
        if (b) snapshot.push_back(b);
    for (Behaviour* b : snapshot) b->OnApplicationQuit();
}

void Engine::NotifyPause(bool paused) {
    std::vector<Behaviour*> snapshot;
    for (Behaviour* b : lists_[kAllList].items)
        if (b) snapshot.push_back(b);
    for (Behaviour* b : snapshot) b->OnApplicationPause(paused);
}

}  // namespace platform
