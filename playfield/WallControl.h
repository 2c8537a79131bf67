#pragma once
// A wall of the board: flickers whenever something bounces off it.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
struct Contact;
}  // namespace platform

class WallControl : public platform::BehaviourOf<WallControl> {
public:
    platform::Ref<platform::Animator> anim;

    void OnContactBegin(const platform::Contact& contact) override;
    void DeclareRefs(platform::RefList& refs) override;
};
