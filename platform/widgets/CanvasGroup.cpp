/*
 * Folds the canvas groups from an object up to its canvas into one answer about input, raycasts or
 * alpha. Nothing is cached: each call walks the chain again, so a changed flag or alpha counts at
 * the next call.
 */
#include "platform/widgets/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/Canvas.h"

namespace platform {
namespace {

// Groups above the canvas (on the boot object, say) do not belong to its UI.
template <class Visit>
void ForEachGroupUp(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (group && group->IsEnabled() && !group->IsDestroyPending()) visit(*group);
        }
        // Tested after the visit, so groups on the canvas object itself still count.
        if (o->GetComponent<Canvas>()) break;
    }
}

}  // namespace

bool CanvasGroup::AllowsInput(const GameObject& object) {
    bool allowed = true;
    ForEachGroupUp(object, [&allowed](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroupUp(object, [&blocks](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1;
    // Two groups of 0.5 give 0.25; with no group the result stays 1.
    ForEachGroupUp(object, [&alpha](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

}  // namespace platform
