// The level end: the bottom trigger, the revive countdown and its video, the level-end
// screen's layouts, the stars lit one by one, best stars and full stars. The screens are
// the play scene's own, built on a canvas of the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads_analytics/GameADManager.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/UiImage.h"
#include "playfield/CheckGameEndFail.h"
#include "playfield/Confetti.h"
#include "playfield/ControlContinue.h"
#include "playfield/ControlEndgame.h"
#include "playfield/EffectStar.h"
#include "playfield/LevelEndScreens.h"
#include "playfield/PlayLayers.h"
#include "tests/playfield/PlayfieldFixture.h"

namespace {

using platform::GameObject;
using platform::Prefs;

// Plays the revive panel and the level-end panel through engine frames of 0.02 s, so 50 frames
// make a second and the frame counts below are times. A test sets the stars on the controller and
// the result in the static ControlEndgame::win, switches a panel on, runs frames, then reads back
// sprites, labels, preferences and the journal. No video is shown: its outcome is raised by hand
// on GameADManager's events with the id a panel listens for, "revive" or "1004". The result flag
// and the watched-video flag are static, so a test sets the value it depends on before acting.
constexpr float kFrame = 0.02f;

// Holds both panels, built anew for each test, with helpers that look up children of the level-end
// panel by name. The expected level numbers rest on level 6 being the one played.
class LevelEndTest : public playfield_test::PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        // Eight different values, so a ball count tells which entry was read: 16, at index 6, is
        // what the full-stars test expects on reaching level 7.
        GameControll::startBalls = {10, 11, 12, 13, 14, 15, 16, 17};
        platform::UiNode canvas = platform::UiBuilder::MakeCanvas("Canvas");
        platform::UiBuilder ui(*canvas.Object());
        // The base SetUp must have run by now, since the builders take its controller. They also
        // set panelContinue and panelEndgame, which the two lookups after them dereference.
        LevelEndScreens::BuildRevivePanel(ui, *controller);
        LevelEndScreens::BuildEndgamePanel(ui, *controller);
        revive = controller->panelContinue->GetComponent<ControlContinue>();
        endgame = controller->panelEndgame->GetComponent<ControlEndgame>();
    }
    void TearDown() override { PlayfieldFixture::TearDown(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // A child that does not exist counts as off, so a false result alone does not prove that the
    // button was built.
    bool On(const char* name) const {
        GameObject* o = controller->panelEndgame->FindChild(name);
        return o && o->ActiveSelf();
    }
    // Unlike On, this needs the child and its image to exist, as neither pointer is checked.
    std::string Sprite(const char* name) const {
        return controller->panelEndgame->FindChild(name)->GetComponent<platform::UiImage>()->sprite;
    }
    std::string Label(const char* name) const {
        return controller->panelEndgame->FindChild(name)->GetComponent<platform::Text>()->text;
    }
    // A star counts as lit when its image carries its own starOn sprite; whether the object is
    // active plays no part.
    int LitStars() const {
        int lit = 0;
        for (const auto& star : endgame->effectStar)
            if (star->img->sprite == star->starOn) ++lit;
        return lit;
    }
    // Matches a part of a line, so a bare event name is enough. The offer count further down
    // compares whole lines instead.
    bool Journaled(const std::string& entry) const {
        for (const auto& line : journal)
            if (line.find(entry) != std::string::npos) return true;
        return false;
    }
    // A square of the board, without its pool's behaviour.
    platform::Collider& Piece(int layer) {
        // The layer is the only thing that sets one piece apart from another here, which lets the
        // trigger test show that the layer decides.
        GameObject* square = GameObject::Create("Square");
        square->SetLayer(layer);
        return *square->AddComponent<platform::BoxCollider2D>();
    }

    ControlContinue* revive = nullptr;
    ControlEndgame* endgame = nullptr;
};

// ---- The level-end screen ----

TEST_F(LevelEndTest, ButtonSetsFollowTheResultAndTheStars) {
    // A null allstarSprite marks a row whose full-stars button is hidden, so its sprite and uses
    // text are not compared. Three stars on a win is the only such row; every other row shows the
    // button, orange with uses left and grey with none.
    struct Case {
        bool win;
        int star;
        int usesLeft;
        bool next, replay, allstar, fullstarNext, anim;
        const char* allstarSprite;
        const char* status;
    };
    const Case cases[] = {
        {true, 3, 2, true, false, false, false, true, nullptr, "btn_green"},
        {true, 2, 2, false, false, true, true, true, "btn_orange", "btn_green"},
        {true, 1, 0, false, false, true, true, true, "btn_grey", "btn_green"},
        {false, 2, 1, false, true, true, false, false, "btn_orange", "btn_red"},
        {false, 0, 0, false, true, true, false, false, "btn_grey", "btn_red"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.win ? "win" : "loss") + " with " + std::to_string(c.star) +
                                 " stars and " + std::to_string(c.usesLeft) + " uses";
        // The answer, the stars and the result must be in place before the panel is switched on,
        // because the checks follow at once with no frame in between.
        service.Answer("getLevelCheatCount", int32_t{c.usesLeft});
        controller->star = c.star;
        ControlEndgame::win = c.win;
        controller->panelEndgame->SetActive(true);
        EXPECT_EQ(On("ButNext"), c.next) << name;
        EXPECT_EQ(On("ButReplay"), c.replay) << name;
        EXPECT_EQ(On("ButAllstar"), c.allstar) << name;
        EXPECT_EQ(On("ButFullstarNext"), c.fullstarNext) << name;
        EXPECT_EQ(On("FullofstarCount"), c.allstar)
            << name << ": the uses text goes with the full-stars button";
        EXPECT_EQ(endgame->animStatus->IsEnabled(), c.anim) << name;
        EXPECT_EQ(Sprite("ImgStatus"), c.status) << name;
        if (c.allstarSprite) {
            EXPECT_EQ(Sprite("ButAllstar"), c.allstarSprite) << name;
            EXPECT_EQ(Label("FullofstarCount"), "今日剩余次数" + std::to_string(c.usesLeft)) << name;
        }
        EXPECT_EQ(Label("TxtStage"), "关卡 - 6") << name;
        // Switched off so that the next row opens the panel afresh instead of finding it already
        // on.
        controller->panelEndgame->SetActive(false);
    }
}

TEST_F(LevelEndTest, StarsLightHalfASecondApart) {
    controller->star = 3;
    ControlEndgame::win = true;
    controller->panelEndgame->SetActive(true);
    // Each star is dark when it appears; they come at 0.5, 1.0 and 1.5 s.
    const struct {
        int frames;
        int lit;
    } steps[] = {{24, 0}, {1, 1}, {24, 1}, {1, 2}, {24, 2}, {1, 3}, {50, 3}};
    int at = 0;
    for (const auto& s : steps) {
        Frames(s.frames);
        at += s.frames;
        EXPECT_EQ(LitStars(), s.lit) << "after frame " << at;
    }
    // Shown again, the stars start dark.
    controller->panelEndgame->SetActive(false);
    controller->star = 1;
    controller->panelEndgame->SetActive(true);
    EXPECT_EQ(LitStars(), 0);
    // 1.6 s is long enough for three stars to light, so a count of one shows that the new result
    // is followed and not the earlier one.
    Frames(80);
    EXPECT_EQ(LitStars(), 1);
}

TEST_F(LevelEndTest, AWinIsStagedBeforeItsOfferAndLeavingEarlyStillOffersOnce) {
    const std::string offer = "TQBusiSdk.getRedPacketRewardConfig(3)";
    // Counts the offers since the journal was last cleared, which is why each pass clears it
    // before opening the panel.
    const auto offers = [&] { return std::count(journal.begin(), journal.end(), offer); };
    struct Case {
        int stars;
        bool confetti;
    };
    for (const Case c : {Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars");
        journal.clear();
        controller->star = c.stars;
        controller->score = 250;
        ControlEndgame::win = true;
        controller->panelEndgame->SetActive(true);
        EXPECT_EQ(offers(), 0) << "nothing is offered over the stars";
        EXPECT_EQ(Label("TxtScore"), "得分 0");
        // The staging time depends on the number of stars, so the frame count is worked out anew
        // for each case. The cast cuts off a part frame, and the checks therefore keep two frames
        // away from the moment itself on either side.
        const int staged = int(ControlEndgame::SettlementAt(c.stars) / kFrame);
        Frames(int(ControlEndgame::kScoreSeconds / kFrame) / 2);
        const std::string halfway = Label("TxtScore");
        EXPECT_NE(halfway, "得分 0");
        EXPECT_NE(halfway, "得分 250") << "the score counts up";
        // Together with the half count-up already run, this stops at staged - 2 frames. The four
        // frames that follow end at staged + 2, so the offer must fall between the two checks.
        Frames(staged - int(ControlEndgame::kScoreSeconds / kFrame) / 2 - 2);
        EXPECT_EQ(offers(), 0) << "still staging";
        EXPECT_EQ(LitStars(), c.stars);
        EXPECT_EQ(Label("TxtScore"), "得分 250");
        EXPECT_EQ(endgame->confetti->gameObject().ActiveSelf(), c.confetti);
        Frames(4);
        EXPECT_EQ(offers(), 1) << "then the settlement offer";
        // Closing the panel is itself a moment at which an offer can be made, as the last part of
        // this test shows, so the count is taken again to prove that an offer already made is not
        // repeated.
        controller->panelEndgame->SetActive(false);
        EXPECT_EQ(offers(), 1) << "once";
        EXPECT_FALSE(endgame->confetti->gameObject().ActiveSelf());
    }
    // Left before the offer (next level pressed at once): the offer comes on the way out.
    journal.clear();
    controller->star = 2;
    controller->panelEndgame->SetActive(true);
    // 0.2 s is before even the first star at 0.5 s, so the offer cannot have come from the
    // staging.
    Frames(10);
    controller->panelEndgame->SetActive(false);
    EXPECT_EQ(offers(), 1);
    // Four more seconds with the panel off: the staging that was cut short must not make a second
    // offer later.
    Frames(200);
    EXPECT_EQ(offers(), 1);
}

TEST_F(LevelEndTest, ThreeStarsConfettiFallsAndSwitchesItselfOff) {
    controller->star = 3;
    ControlEndgame::win = true;
    controller->panelEndgame->SetActive(true);
    Confetti& confetti = *endgame->confetti;
    // 77 frames, just past the third star at 1.5 s, when the confetti must already be running.
    Frames(int(1.5 / kFrame) + 2);
    ASSERT_TRUE(confetti.Playing());
    auto* first = confetti.strips[0]->gameObject().GetComponent<platform::RectTransform>();
    Frames(int(Confetti::kSeconds / kFrame / 2));
    const float halfway = first->anchoredPosition.y;
    Frames(int(Confetti::kSeconds / kFrame / 3));
    EXPECT_LT(first->anchoredPosition.y, halfway - 100) << "thrown up, then falling";
    // A half, a third and a sixth add up to the whole of kSeconds. Each cast can lose a part
    // frame, and the three extra frames make up for that.
    Frames(int(Confetti::kSeconds / kFrame / 6) + 3);
    EXPECT_FALSE(confetti.gameObject().ActiveSelf()) << "over, it costs nothing until the next win";
    EXPECT_FALSE(confetti.Playing());
    for (const auto& star : endgame->effectStar) EXPECT_FALSE(star->Popping());
}

TEST_F(LevelEndTest, BestStarsNeverGoDown) {
    // The cases cover nothing stored, a worse result, no stars over a full score, and a better
    // result. With 2 stored and 1 now, 2 stays.
    const struct { int stored, now, expected; } cases[] = {{0, 2, 2}, {2, 1, 2}, {3, 0, 3}, {1, 3, 3}};
    for (const auto& c : cases) {
        Prefs().SetInt("6", c.stored);
        controller->star = c.now;
        ControlEndgame::SetEndGame();
        EXPECT_EQ(Prefs().GetInt("6"), c.expected) << c.stored << " stored, " << c.now << " now";
    }
    // The key is removed first because a stored 0 and a missing key are different things here:
    // HasKey must stay false.
    Prefs().DeleteKey("6");
    controller->star = 0;
    ControlEndgame::SetEndGame();
    EXPECT_FALSE(Prefs().HasKey("6")) << "no stars, nothing written";
}

TEST_F(LevelEndTest, FullStarsCountALostLevelAsWonAndOpenTheNext) {
    service.Answer("getLevelCheatCount", int32_t{0});
    Prefs().SetInt("b", 6);
    // Starts at 1 so that the 0 read after the reward shows a change.
    Prefs().SetInt("j", 1);
    controller->star = 1;
    ControlEndgame::win = false;
    controller->panelEndgame->SetActive(true);
    endgame->FullofStars();
    EXPECT_FALSE(Journaled("clickfullstars")) << "no uses left: the button does nothing";

    // The event is shared by the rewarded videos, so each listener has to check the id. "1004" is
    // the one this screen answers to, and it does so below even though no uses are left: the uses
    // are checked on the press, not on the reward.
    GameADManager::eventAwardVideoCallBack.Raise("revive");
    EXPECT_EQ(GameControll::levelPlaying, 6) << "another video is not this screen's";

    GameADManager::eventAwardVideoCallBack.Raise("1004");
    EXPECT_EQ(Prefs().GetInt("6"), 3);
    EXPECT_EQ(Prefs().GetInt("b"), 7);
    EXPECT_EQ(Prefs().GetInt("j"), 0);
    EXPECT_EQ(GameControll::levelPlaying, 7);
    EXPECT_EQ(GameControll::totalBall, 16);
    EXPECT_TRUE(Journaled("onLevelCheatUsed"));
}

TEST_F(LevelEndTest, FullStarsWithUsesLeftAskForTheVideo) {
    service.Answer("getLevelCheatCount", int32_t{2});
    ControlEndgame::win = false;
    controller->panelEndgame->SetActive(true);
    // Opening the panel may write to the journal too; clearing it here leaves only what the button
    // press adds.
    journal.clear();
    endgame->FullofStars();
    EXPECT_TRUE(Journaled("clickfullstars"));
}

// ---- The bottom trigger ----

TEST_F(LevelEndTest, FirstLossOffersTheReviveAndASecondOpensTheFailedScreen) {
    GameObject* zone = GameObject::Create("CheckGameEndFail");
    auto* check = zone->AddComponent<CheckGameEndFail>();
    check->panelContinue = controller->panelContinue;
    check->panelEndgame = controller->panelEndgame;
    Frames(1);  // its start: a fresh attempt

    // Set to 1 so that the two contacts can be told apart: the ball must leave it alone and the
    // square must bring it to 0.
    Prefs().SetInt("j", 1);
    check->OnTriggerEnter(Piece(PlayLayers::kBall));
    EXPECT_EQ(Prefs().GetInt("j"), 1) << "a ball is not a square";
    EXPECT_FALSE(controller->panelContinue->ActiveSelf());

    check->OnTriggerEnter(Piece(PlayLayers::kPiece));
    EXPECT_EQ(Prefs().GetInt("j"), 0);
    EXPECT_TRUE(controller->panelContinue->ActiveSelf());
    EXPECT_FALSE(controller->panelEndgame->ActiveSelf());

    controller->panelContinue->SetActive(false);
    // Marks the revive as already used, which sends the next square straight to the failed screen.
    CheckGameEndFail::checkWatchedVideos = true;
    // Set to the opposite of the expected result, so that the false read below must come from the
    // trigger.
    ControlEndgame::win = true;
    check->OnTriggerEnter(Piece(PlayLayers::kPiece));
    EXPECT_FALSE(controller->panelContinue->ActiveSelf());
    EXPECT_FALSE(ControlEndgame::win);
    // The result flag is checked right at the contact, but the panel only after a frame has run.
    Frames(1);
    EXPECT_TRUE(controller->panelEndgame->ActiveSelf());
    EXPECT_TRUE(On("ButReplay"));
}

// ---- The revive countdown ----

TEST_F(LevelEndTest, CountdownShowsTruncatedSeconds) {
    // The fraction is dropped and not rounded, so 4.7 shows as 4 and the whole last second shows
    // as 0. A value slightly below zero must also read "0", without a minus sign.
    const struct {
        float left;
        const char* shown;
    } cases[] = {{5.0f, "5"}, {4.7f, "4"}, {1.0f, "1"}, {0.99f, "0"}, {-0.01f, "0"}};
    for (const auto& c : cases) EXPECT_EQ(ControlContinue::CountText(c.left), c.shown) << c.left;
}

TEST_F(LevelEndTest, CountdownStandsStillWhileTheVideoRunsAndResumesIfItFails) {
    controller->panelContinue->SetActive(true);
    Frames(15);  // 0.3 s
    const float before = revive->TimeLeft();
    EXPECT_NEAR(before, revive->timeBuyRubyStart - 0.3f, 1e-3);
    EXPECT_EQ(revive->countTime->text, "4");
    // The ring shows the share of time left: 4.7 of 5 seconds gives 0.94.
    EXPECT_NEAR(revive->imgTimeRun->fillAmount, before / revive->timeBuyRubyStart, 1e-4);

    revive->ButtonContinue();
    // A full second passes, far more than the comparison would let through if the clock were still
    // running.
    Frames(50);
    EXPECT_FLOAT_EQ(revive->TimeLeft(), before) << "frozen while the video runs";
    GameADManager::eventAwardVideoFailCallBack.Raise("1004");
    Frames(5);
    EXPECT_FLOAT_EQ(revive->TimeLeft(), before) << "another video's failure changes nothing";
    GameADManager::eventAwardVideoFailCallBack.Raise("revive");
    // Five frames are 0.1 s, so the countdown goes on from where it stopped, without taking off
    // the time spent on the video.
    Frames(5);
    EXPECT_NEAR(revive->TimeLeft(), before - 0.1f, 1e-3);
}

TEST_F(LevelEndTest, TimeRunningOutOpensTheFailedScreenOnce) {
    ControlEndgame::win = true;
    controller->panelContinue->SetActive(true);
    // 251 frames make 5.02 s; the extra one takes the clock past zero even if the summed frame
    // times fall slightly short.
    Frames(251);  // the five seconds and a frame
    EXPECT_EQ(revive->countTime->text, "0");
    EXPECT_FALSE(ControlEndgame::win);
    EXPECT_TRUE(controller->panelContinue->ActiveSelf()) << "the screen comes 0.1 s later";
    // 0.12 s, enough to pass the 0.1 s delay between the end of the countdown and the change of
    // panels.
    Frames(6);
    EXPECT_FALSE(controller->panelContinue->ActiveSelf());
    EXPECT_TRUE(controller->panelEndgame->ActiveSelf());
    EXPECT_TRUE(On("ButReplay"));
}

TEST_F(LevelEndTest, WatchedReviveClosesBothPanelsAndMarksTheReviveUsed) {
    controller->panelContinue->SetActive(true);
    Frames(3);
    GameADManager::eventAwardVideoCallBack.Raise("revive");
    EXPECT_FALSE(controller->panelContinue->ActiveSelf());
    EXPECT_FALSE(controller->panelEndgame->ActiveSelf());
    EXPECT_TRUE(CheckGameEndFail::checkWatchedVideos);
    // Switched off, the panel no longer listens.
    CheckGameEndFail::checkWatchedVideos = false;
    GameADManager::eventAwardVideoCallBack.Raise("revive");
    EXPECT_FALSE(CheckGameEndFail::checkWatchedVideos);
}

TEST_F(LevelEndTest, DecliningOpensTheFailedScreenAfterATenthOfASecond) {
    controller->panelContinue->SetActive(true);
    revive->ButtonClose();
    // 0.08 s is still inside the delay, and the two frames after it bring the total to 0.12 s,
    // just past it.
    Frames(4);
    EXPECT_FALSE(controller->panelEndgame->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(controller->panelEndgame->ActiveSelf());
    EXPECT_FALSE(controller->panelContinue->ActiveSelf());
}

}  // namespace
