#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(Engine& engine, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
}

// Records every hook it receives, with its object's name. The log it writes to must outlive
// the engine: destroying the engine removes the objects, and their hooks still record.
class Recorder : public BehaviourOf<Recorder> {
public:
    explicit Recorder(std::vector<std::string>* log = nullptr) : log_(log) {}
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnFixedUpdate() override { Note("FixedUpdate"); }
    void OnUpdate() override { Note("Update"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnApplicationQuit() override { Note("Quit"); }

    std::vector<std::string>* log_;

private:
    void Note(const char* hook) {
        if (log_) log_->push_back(gameObject().Name() + ":" + hook);
    }
};

}  // namespace platform::testing
