/*
 * Marks its object to survive scene loads when it is created; an object with a parent is only
 * reported in the log.
 */
#include "shell/KeepCamvas.h"

#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"

void KeepCamvas::OnCreate() {
    if (gameObject().Parent()) {
        platform::Log::Error("KeepCamvas: " + gameObject().Name() +
                             " is not a root object; it stays with its scene");
        return;
    }
    platform::GameObject::DontDestroyOnLoad(&gameObject());
}
