/*
 * Plays the wallFlicker state whenever a contact begins, whatever touched it; without an animator,
 * nothing happens.
 */
#include "playfield/WallControl.h"

#include "platform/graphics/Animator.h"
#include "platform/physics/Contact.h"

void WallControl::DeclareRefs(platform::RefList& refs) {
    refs(anim);
}

void WallControl::OnContactBegin(const platform::Contact&) {
    if (auto* animator = anim.Get()) animator->Play("wallFlicker");
}
