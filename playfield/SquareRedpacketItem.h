#pragma once
// The reward-packet square (code 25): a numbered square carrying a treasure box. Broken by
// hits it opens the box screen (where the reward service allows one); a blast or a
// removal object takes it away without the box. The fire prop gives no extra damage here.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {
class Collider;
class TextMesh;
struct Contact;
}  // namespace platform

class SquareRedpacketItem : public platform::BehaviourOf<SquareRedpacketItem> {
public:
    float time = 0;         // engine time of the last fire effect shown
    float interval = 0.5f;  // least seconds between two fire effects
    int32_t value = 1;      // hits still needed
    int32_t stt = 0;
    platform::Ref<platform::TextMesh> text;

    void OnEnable() override;
    void OnContactBegin(const platform::Contact& contact) override;
    void OnTriggerEnter(platform::Collider& other) override;
    void DeclareRefs(platform::RefList& refs) override;

    void TakeDamage();
    void Bom();
    void ShowValue();
};
