#pragma once
// The level-end screen, complete or failed: the banner, the level number, the stars lit
// one by one, and next, replay, back to the menu and full stars (a video that counts the
// level as won with three stars). Whoever opens it sets `win` first.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class Text;
class UiImage;
}  // namespace platform

class EffectStar;

class ControlEndgame : public platform::BehaviourOf<ControlEndgame> {
public:
    inline static bool win = false;
    inline static const platform::GlobalReset winReset_{"ControlEndgame::win", [] { win = false; }};

    platform::Ref<platform::UiImage> imgStatus;
    // The banner's words, in the banner: won or failed.
    platform::Ref<platform::Text> txtStatus;
    std::string textComplete = "恭喜过关！";
    std::string textFail = "挑战失败";
    platform::Ref<platform::Text> txtStage;
    platform::Ref<platform::GameObject> butNext;
    platform::Ref<platform::GameObject> butReplay;
    platform::Ref<platform::GameObject> butAllstar;
    platform::Ref<platform::GameObject> butFullstarNext;
    platform::Ref<platform::UiImage> allstarBtnImg;
    std::string spriteComplete = "btn_green";
    std::string spriteFail = "btn_red";
    std::string mAllStarGery = "btn_grey";
    std::string mAllStarnormal = "btn_orange";
    platform::Ref<platform::Text> fullofstarCount;
    std::array<platform::Ref<EffectStar>, 3> effectStar;
    platform::Ref<platform::Animator> animStatus;

    void DeclareRefs(platform::RefList& refs) override;
    // The level's best stars, raised to the controller's stars, never lowered.
    static void SetEndGame();

    void OnEnable() override;
    void OnDisable() override;

    void ButtonNext();
    void ButtonRetry();
    void ButtonClose();
    void FullofStars();
    void FullofStarsCallBack(const std::string& id);
    platform::Routine AnimStar();
    platform::Routine CallNewLevel(float time);
    platform::Routine CallSceneMenu(float time);

    int32_t FullStarCount() const { return fullStarCount; }

private:
    // The pool holder back at the origin and every pooled object off: a clean board.
    static void ClearBoard();
    // totalBall for the level now in levelPlaying; false when there is no such level.
    static bool TakeStartBalls();
    void Uses();

    int32_t fullStarCount = 0;
    int32_t unitStar = 0;  // keeps its value between showings
};
