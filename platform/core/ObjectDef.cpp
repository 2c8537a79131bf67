/*
 * Creates the object first and then applies the description to it, leaving out the tag, rotation
 * and active calls when those fields hold their defaults.
 */
#include "platform/core/ObjectDef.h"

namespace platform {

GameObject* MakeObject(std::string name, const ObjectDef& def, GameObject* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->SetLayer(def.layer);
    if (!def.tag.empty()) object->SetTag(def.tag);
    object->transform().SetLocalPosition(Vec3(def.at));
    if (def.rotation != 0) object->transform().SetLocalRotation(def.rotation);
    if (!def.active) object->SetActive(false);
    return object;
}

}  // namespace platform
