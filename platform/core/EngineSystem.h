#pragma once
// A part of the engine that the frame loop drives besides the behaviours: physics,
// tweens, the UI event system, drawing. Systems are called in the order they were added.
namespace platform {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Once per frame, before the physics steps (input is read here).
    virtual void BeginFrame() {}
    // Once per fixed step, after the behaviours' OnFixedUpdate: physics steps the world
    // and reports contacts here.
    virtual void FixedStep(float) {}
    // Once per frame, after OnUpdate and the routines (tweens run here).
    virtual void LateUpdate(float) {}
    // Once per frame, after deferred destruction: drawing.
    virtual void EndFrame() {}
};

}  // namespace platform
