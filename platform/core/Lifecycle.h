#pragma once
// The lifecycle vocabulary of the engine, in the order things happen. Every hook is a
// virtual of Behaviour (Behaviour.h); this header is the one place that says when each
// one is called.
//
//  OnCreate        once, the first time the object is active in the hierarchy (or when
//                  the behaviour is added to an object that already is). Scene objects
//                  built by a scene function are created after the whole scene is built,
//                  so references set by the builder are in place.
//  OnEnable        every time the behaviour becomes enabled on an active object; right
//                  after OnCreate the first time.
//  OnStart         once, before the behaviour's first OnFixedUpdate or OnUpdate.
//  per frame:
//    OnFixedUpdate   zero or more times, once per fixed physics step (0.02 s of scaled
//                    time), before the world steps.
//    OnContactBegin / OnTriggerEnter
//                    after the world step that began the contact, never inside it, so
//                    handlers may switch objects on and off freely.
//    routines waiting for the physics step resume here.
//    OnUpdate        once per frame.
//    routines waiting for a frame, for seconds or for a condition resume here.
//  OnDisable       when the behaviour is disabled or its object leaves the active
//                  hierarchy; its routines are stopped with it.
//  OnDestroy       when the object or behaviour is really deleted, at the end of the
//                  frame in which Destroy was asked (only if OnCreate ran).
//  OnApplicationPause(bool) when the application is put in the background and back.
//  OnApplicationQuit         once, to every active behaviour, before the engine closes.
namespace platform {

enum class Hook {
    Create,
    Enable,
    Start,
    FixedUpdate,
    ContactBegin,
    TriggerEnter,
    Update,
    Disable,
    Destroy,
    ApplicationPause,
    ApplicationQuit,
};

const char* HookName(Hook hook);

}  // namespace platform
