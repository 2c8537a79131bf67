#pragma once
// The reward dialog's red packet opening before its amount shows: each time the dialog
// comes up, the closed packet shakes, then opens (its flap up, a coin showing), and only
// then does the amount pop in. On the dialog's card; it runs on the frame clock for
// OpenSeconds and then does nothing until the dialog is shown again. The amount's text is
// the dialog's own; only its size and opacity are the opening's.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {
class Graphic;
class UiImage;
}  // namespace platform

class PacketOpening : public platform::BehaviourOf<PacketOpening> {
public:
    static constexpr float kShakeSeconds = 0.4f;  // the closed packet shaking
    static constexpr float kPopSeconds = 0.25f;   // the amount popping in after it opened
    static constexpr float OpenSeconds() { return kShakeSeconds + kPopSeconds; }

    platform::Ref<platform::UiImage> packet;
    platform::Ref<platform::Graphic> amount;  // the amount, then its unit
    platform::Ref<platform::Graphic> unit;
    std::string closedSprite = "hongbao";
    std::string openSprite = "hongbao_open";

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void DeclareRefs(platform::RefList& refs) override;
    bool Opening() const { return running_; }
    bool Opened() const;

private:
    void Apply();
    float t_ = 0;
    bool running_ = false;
};
