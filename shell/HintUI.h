#pragma once
// The hint panel: shows one line for 1.5 s of game time. A new hint replaces the one on
// screen at once and restarts the 1.5 s, so the list never holds more than the text
// being shown. Opened at boot and never closed; it lives with the boot object.
//
// The expiry is a one-shot timer of the shared Scheduler (stepped by the boot object),
// on game time: a paused game keeps its hint up.
//
// The panel is a canvas of its own, drawn over every other, pause panels included; each
// hint takes the first of its places that covers no text or button of the screen up, and
// moves on when something comes up under it while it is shown (a panel staging its
// buttons in, a screen opened over the game).
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/widgets/Text.h"
#include "ui/UIBase.h"

class HintUI : public UIBaseOf<HintUI> {
public:
    static constexpr const char* NAME = "HintUI";
    static constexpr float kShowSeconds = 1.5f;

    // Makes this panel the receiver of HintManager.AddHint, replacing any earlier one.
    void Init() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void DeclareRefs(platform::RefList& refs) override;

    void AddHint(const std::string& str);

    // Set by the scene builder: the message object (off until a hint comes) and its text.
    platform::Ref<platform::GameObject> HintItemObj;
    platform::Ref<platform::Text> Content;
    // Heights above the screen's middle (canvas units) the message may stand at, in order
    // of preference.
    std::vector<float> places;
    bool isShowing = false;
    std::vector<std::string> hintList;

private:
    void ShowHint();
    void Place();
    // The expiry: the message goes away.
    void HideHint();

    std::vector<platform::Rect> taken_;  // reused by every placement
};
