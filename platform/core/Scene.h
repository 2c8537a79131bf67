#pragma once
// A scene: the root objects built by one function of the game, addressed by build index.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int BuildIndex() const { return buildIndex_; }
    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // False while the scene function is still building it: hooks wait until it is done.
    bool IsLoaded() const { return loaded_; }

private:
    friend class GameObject;
    friend class Engine;
    int buildIndex_;
    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

// The progress of an asynchronous scene load, kept by whoever asked for it.
struct AsyncLoad {
    int buildIndex = -1;
    float progress = 0;
    bool isDone = false;
};

}  // namespace platform
