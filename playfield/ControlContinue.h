#pragma once
// The revive panel: a countdown during which the player may watch a video to go on.
// The countdown stands still while the video runs and resumes if the video fails.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
class UiImage;
}  // namespace platform

class ControlContinue : public platform::BehaviourOf<ControlContinue> {
public:
    platform::Ref<platform::GameObject> panelEndgame;
    float timeBuyRubyStart = 5;
    platform::Ref<platform::UiImage> imgTimeRun;
    platform::Ref<platform::GameObject> boomContinue;  // kept for the scene; nothing reads it
    platform::Ref<platform::Text> countTime;

    void DeclareRefs(platform::RefList& refs) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void ButtonContinue();
    void ButtonClose();
    void eventAwardVideoCallBack(const std::string& id);
    void eventAwardVideoFailCallBack(const std::string& id);
    platform::Routine ShowEndGame();

    // Seconds left, as the label shows them: truncated toward zero.
    static std::string CountText(float secondsLeft);
    float TimeLeft() const { return timeBuyRuby; }
    bool VideoRunning() const { return isOpenAD; }

private:
    bool isOpenAD = false;
    float timeBuyRuby = 0;
    bool closing_ = false;  // ShowEndGame started; the screen opens once
};
