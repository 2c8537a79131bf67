#include "shell/DontDestory.h"

#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"

void DontDestory::OnCreate() {
    if (gameObject().Parent()) {
        // Only a root can outlive its scene; a child lives and dies with its parent.
        platform::Log::Error("DontDestory: " + gameObject().Name() +
                             " is not a root object; it stays with its scene");
        return;
    }
    platform::GameObject::DontDestroyOnLoad(&gameObject());
}
