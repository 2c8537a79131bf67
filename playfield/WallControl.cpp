/*
 * Plays the wallFlicker state on each contact that begins, or does nothing when no animator is
 * set.
 */
#include "playfield/WallControl.h"

#include "platform/graphics/Animator.h"
#include "platform/physics/Contact.h"

void WallControl::Remap(const platform::CloneMap& map) {
    anim.Remap(map);
}

void WallControl::OnContactBegin(const platform::Contact&) {
    if (auto* animator = anim.Get()) animator->Play("wallFlicker");
}
