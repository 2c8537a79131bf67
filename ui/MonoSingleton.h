#pragma once
// Base of the game's long-lived services that live on a scene object (the panel manager,
// the SDK parameter store). Derive T from MonoSingleton<T> and give T
//     static constexpr const char* kTypeName = "T";
// the name of the object made for it on demand under the boot object "Bootrap".
//
// The first T behaviour to be created becomes the instance and gets Init; later ones are
// left alone (neither destroyed nor initialised). An instance whose object has been
// deleted reads as absent, and the next Instance() looks again.
//
// OnCreate and OnApplicationQuit belong to the base (registration, reset); subclasses that
// need those moments override OnSingletonCreate / OnSingletonQuit, which run after them.
// T must be copyable (the base clones it as a T).
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

inline constexpr const char* kBootrapObjectName = "Bootrap";

template <class T>
class MonoSingleton : public platform::Behaviour {
public:
    // The current instance, found or created on demand; nullptr when there is none and
    // no "Bootrap" object to create one under.
    static T* Instance() {
        if (m_Instance) return m_Instance.Get();
        // Found this way, an object is not initialised here: it got Init only if it was
        // the instance when it was created.
        m_Instance = platform::GameObject::FindObjectOfType<T>();
        if (m_Instance) return m_Instance.Get();
        platform::GameObject* bootrap = platform::GameObject::Find(kBootrapObjectName);
        if (!bootrap) return nullptr;
        // Made directly under the (active) boot object, so the new behaviour is created,
        // registers itself and runs Init inside AddComponent, before Instance returns,
        // and survives scene loads with its parent.
        platform::GameObject* object = platform::GameObject::Create(T::kTypeName, bootrap);
        T* created = object->template AddComponent<T>();
        m_Instance = created;
        return created;
    }

    // One-time set-up of the object that becomes the instance. Empty in the base.
    virtual void Init() {}

    void OnCreate() final {
        Register();
        OnSingletonCreate();
    }
    void OnApplicationQuit() final {
        m_Instance = nullptr;
        OnSingletonQuit();
    }

    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }

protected:
    virtual void OnSingletonCreate() {}
    virtual void OnSingletonQuit() {}

    inline static platform::Ref<T> m_Instance;

private:
    void Register() {
        if (m_Instance) return;  // a newcomer never replaces a live instance
        m_Instance = static_cast<T*>(this);
        Init();
    }
};
