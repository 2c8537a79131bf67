#pragma once
// Fades and switches a whole UI subtree at once. Alphas multiply down the tree; a group
// that is not interactable, or that does not block raycasts, takes that away from
// everything below it, whatever the groups further down say.
//
// A group that does not block raycasts lets the pointer through to whatever is behind.
// A group that is not interactable still catches the pointer (a panel fading out keeps
// covering what is behind it), but nothing inside it responds.
#include "platform/core/Component.h"

namespace platform {

class GameObject;

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // False when an enabled group on the object or above it is not interactable.
    static bool AllowsInput(const GameObject& object);
    // False when an enabled group on the object or above it lets the pointer through.
    static bool BlocksRaycasts(const GameObject& object);
    // The product of the alphas of the enabled groups on the object and above it.
    static float AlphaOf(const GameObject& object);
};

}  // namespace platform
