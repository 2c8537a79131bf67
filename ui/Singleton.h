#pragma once
// Base of the game's plain long-lived services (the player data store): derive T from
// Singleton<T>. The instance is made with T's parameterless constructor on first use and
// is never replaced. Main thread only: first use is not guarded against other threads.
#include <memory>

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }

protected:
    Singleton() = default;

    inline static std::unique_ptr<T> instance;
};
