/*
 * Defines the constructor and destructor where GameObject is a complete type, which deleting the
 * roots through unique_ptr needs.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace platform {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
Scene::~Scene() = default;

}  // namespace platform
