#pragma once
// The danger zone above the bottom: anything entering it (except item removal objects)
// shows the warning and sounds it. The turn cycle, the props and the level end hide it.
// The zone's layer should meet only the pieces, or passing balls would sound it too.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {
class Collider;
}

class Dangreous : public platform::BehaviourOf<Dangreous> {
public:
    platform::Ref<platform::GameObject> showAnim;

    void OnTriggerEnter(platform::Collider& other) override;
    void DeclareRefs(platform::RefList& refs) override;
};
