#pragma once
// One prop button of the play screen: the video badge when none is owned, the number
// owned (or "+"), and the cool-down cover. Follows the player's prop numbers and
// cool-downs while it is switched on.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "shell/services/PropType.h"

namespace platform {
class Text;
class UiImage;
}  // namespace platform

class PropItem : public platform::BehaviourOf<PropItem> {
public:
    PropType type = PropType::Fire;
    platform::Ref<platform::UiImage> adImage;
    platform::Ref<platform::Text> num;
    platform::Ref<platform::UiImage> mask;

    void DeclareRefs(platform::RefList& refs) override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateInfo();
};
