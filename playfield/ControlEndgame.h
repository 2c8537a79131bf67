#pragma once
// The level-end screen, complete or failed: the banner, the level number, the stars lit
// one by one, and next, replay, back to the menu and full stars (a video that counts the
// level as won with three stars). Whoever opens it sets `win` first.
//
// A win is staged before anything is offered: the stars pop in one by one, each a note
// higher, the score counts up to the level's score, three stars throw confetti, and only
// then does the level's settlement offer open (SettlementAt after the opening). Left
// before that, the screen makes the offer as it goes, so every level end still offers
// once.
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

class Confetti;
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
    platform::Ref<platform::Text> txtScore;  // "得分 n", counting up on a win
    platform::Ref<Confetti> confetti;

    static constexpr double kStarInterval = 0.5;  // seconds between two stars lighting
    static constexpr double kScoreSeconds = 1.2;  // the score's count from 0
    // Seconds from the opening of a win to its settlement offer: the last star's pop and
    // a breath after it.
    static double SettlementAt(int32_t stars) { return kStarInterval * stars + 0.8; }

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
    bool SettlementPending() const { return settlementPending_; }

private:
    // The pool holder back at the origin and every pooled object off: a clean board.
    static void ClearBoard();
    // totalBall for the level now in levelPlaying; false when there is no such level.
    static bool TakeStartBalls();
    void Uses();
    platform::Routine CountScore(int32_t to);
    platform::Routine OfferLater(double at);
    void OfferSettlement();

    int32_t fullStarCount = 0;
    int32_t unitStar = 0;  // keeps its value between showings
    bool settlementPending_ = false;
};
