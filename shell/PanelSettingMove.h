#pragma once
// Slides the menu's settings box: in by 500 units to the left when it is switched on, out
// again on Move(), at 800 units a second, and switches the settings panel off once it is
// back where it started.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"

class PanelSettingMove : public platform::BehaviourOf<PanelSettingMove> {
public:
    static constexpr float kDistance = 500;
    static constexpr float kSpeed = 800;  // units per second

    platform::Ref<platform::GameObject> panelSetting;

    void OnEnable() override;
    void OnUpdate() override;
    void DeclareRefs(platform::RefList& refs) override { refs(panelSetting); }
    // Slides out; the panel goes off when the box is home.
    void Move();

    bool MovingOut() const { return movingOut; }

private:
    platform::Vec2 posStart;
    platform::Vec2 target;
    bool movingOut = false;
};
