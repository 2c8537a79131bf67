// The three props: their buttons' display, the tap (cooling down, none owned, use), the
// video that earns one, and the countdown that ends them at the board advance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "playfield/PropItem.h"
#include "shell/services/HintManager.h"
#include "shell/services/PlayerData.h"
#include "tests/playfield/GameControllProbe.h"
#include "tests/playfield/PlayfieldFixture.h"

using platform::GameObject;
using platform::Prefs;
using playfield_test::PlayfieldFixture;

namespace {

// A prop button as the play screen builds it: badge, count and cover under one object.
struct Button {
    GameObject* object = nullptr;
    PropItem* prop = nullptr;
    GameObject* badge = nullptr;
    platform::Text* num = nullptr;
    platform::UiImage* mask = nullptr;

    // Wires a complete button while its object is switched off, so PropItem is not enabled before
    // its type, badge, count and cover are set. Tests switch it on once the player data is ready.
    // The cover starts at 0.5, a value that shows whether the prop wrote to it at all.
    explicit Button(PropType type) {
        object = GameObject::Create("Prop");
        object->SetActive(false);
        badge = GameObject::Create("AdImage", object);
        num = GameObject::Create("Num", object)->AddComponent<platform::Text>();
        mask = GameObject::Create("Mask", object)->AddComponent<platform::UiImage>();
        mask->fillAmount = 0.5f;  // nothing has set it yet
        prop = object->AddComponent<PropItem>();
        prop->type = type;
        prop->adImage = badge->AddComponent<platform::UiImage>();
        prop->num = num;
        prop->mask = mask;
    }
};

class PropsTest : public PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        // The hook is static and captures this fixture, so TearDown has to clear it; otherwise a
        // later hint would call into a destroyed test.
        HintManager::OnAddHint = [this](const std::string& text) { hints.push_back(text); };
    }
    void TearDown() override {
        HintManager::OnAddHint = nullptr;
        PlayfieldFixture::TearDown();
    }
    // The rewarded videos asked of the service, by ad scene id.
    std::vector<std::string> VideosRequested() const {
        // Picks the ids out of the recorded showAd calls, in call order. After the text ad_id the
        // first run of digits is taken, so an entry containing "ad_id":"1001" yields 1001.
        std::vector<std::string> ids;
        for (const std::string& call : journal) {
            // rfind with position 0 can match only at the start, making this a prefix test.
            if (call.rfind("TQAdSdk.showAd(", 0) != 0) continue;
            const size_t at = call.find("ad_id");
            if (at == std::string::npos) continue;
            const size_t open = call.find_first_of("0123456789", at);
            // The run ends at the first non-digit. If the digits reach the end of the text, the
            // length comes out oversized and substr stops at the end.
            ids.push_back(call.substr(open, call.find_first_not_of("0123456789", open) - open));
        }
        return ids;
    }
    std::vector<std::string> hints;
    PlayerData& data = PlayerData::Instance();
};

TEST_F(PropsTest, ButtonShowsCountOrVideoBadgeAndTheCoolDownCover) {
    struct Case {
        PropType type;
        int32_t fire, bombs, extra;  // owned
        int32_t fireCd, bombCd, extraCd;
        bool badge;
        const char* num;
        float mask;
    };
    // The other props mostly hold different numbers, so a button reading the wrong one is caught:
    // Fire with 0 owned must show "+" although 5 bombs and 5 extra balls are there.
    const Case cases[] = {
        {PropType::Fire, 3, 0, 0, 0, 1, 1, false, "3", 0},
        {PropType::Fire, 0, 5, 5, 1, 0, 0, true, "+", 1},
        {PropType::Bomb, 9, 2, 9, 0, 1, 0, false, "2", 1},
        {PropType::Bomb, 0, 0, 0, 0, 0, 0, true, "+", 0},
        {PropType::IncNum, 0, 0, 12, 0, 0, 2, false, "12", 2},  // drawn as fully covered
        {PropType::IncNum, 4, 4, 0, 1, 1, 0, true, "+", 0},
        // No count of its own: always the video, and the cover left as it was.
        {PropType::Redpacket, 7, 7, 7, 1, 1, 1, true, "+", 0.5f},
    };
    for (const Case& c : cases) {
        // The data is written before the button is switched on, so this checks what a button shows
        // on appearing, not how it reacts to a change.
        data.mFireBallNum(c.fire);
        data.mBombBallNum(c.bombs);
        data.mIncreaseBallNum(c.extra);
        data.mFireBallCD(c.fireCd);
        data.mBombBallCD(c.bombCd);
        data.mIncreaseBallCD(c.extraCd);
        Button button(c.type);
        button.object->SetActive(true);
        const std::string label = std::to_string(static_cast<int>(c.type)) + " owned " + c.num;
        EXPECT_EQ(button.badge->ActiveSelf(), c.badge) << label;
        EXPECT_EQ(button.num->text, c.num) << label;
        EXPECT_FLOAT_EQ(button.mask->fillAmount, c.mask) << label;
        // Destruction takes effect at the flush. Without it the old button would still be
        // listening while the next case writes its numbers.
        GameObject::Destroy(button.object);
        engine.FlushDestroyed();
    }
}

TEST_F(PropsTest, ButtonFollowsChangesOnlyWhileSwitchedOn) {
    Button button(PropType::Bomb);
    button.object->SetActive(true);
    button.object->SetActive(false);
    button.object->SetActive(true);  // on twice: still one listener
    // Two activations with one switch-off between them leave one listener per event; a missed
    // removal or a double registration would give 2.
    EXPECT_EQ(PlayerData::event_propNumChange.Count(), 1);
    EXPECT_EQ(PlayerData::event_propCDChange.Count(), 1);

    data.mBombBallNum(1);
    EXPECT_EQ(button.num->text, "1");
    EXPECT_FALSE(button.badge->ActiveSelf());
    data.mBombBallCD(1);
    EXPECT_FLOAT_EQ(button.mask->fillAmount, 1);

    button.object->SetActive(false);
    data.mBombBallNum(4);
    EXPECT_EQ(button.num->text, "1") << "a hidden button does not follow";
    EXPECT_EQ(PlayerData::event_propNumChange.Count(), 0);
    button.object->SetActive(true);
    EXPECT_EQ(button.num->text, "4") << "and catches up when shown";

    // Destroyed while still switched on, so this path, too, has to remove the listeners before the
    // write below raises the event.
    GameObject::Destroy(button.object);
    engine.FlushDestroyed();
    EXPECT_EQ(PlayerData::event_propNumChange.Count(), 0);
    data.mBombBallNum(2);  // nobody left to call
}

// Each prop's tap, in the three situations a player meets.
TEST_F(PropsTest, TapCoolingDownHintsNoneOwnedAsksForItsVideoOwnedUsesIt) {
    struct Prop {
        void (GameControll::*tap)();
        void (PlayerData::*setOwned)(int32_t);
        int32_t (PlayerData::*owned)() const;
        void (PlayerData::*setCd)(int32_t);
        int32_t (PlayerData::*cd)() const;
        const char* video;
    };
    const Prop props[] = {
        {&GameControll::IncFire, &PlayerData::mFireBallNum, &PlayerData::mFireBallNum,
         &PlayerData::mFireBallCD, &PlayerData::mFireBallCD, "1001"},
        {&GameControll::ReviveBomb, &PlayerData::mBombBallNum, &PlayerData::mBombBallNum,
         &PlayerData::mBombBallCD, &PlayerData::mBombBallCD, "1002"},
        {&GameControll::IncBallNum, &PlayerData::mIncreaseBallNum, &PlayerData::mIncreaseBallNum,
         &PlayerData::mIncreaseBallCD, &PlayerData::mIncreaseBallCD, "1003"},
    };
    // The extra-balls prop works on the current ball total, so it needs a real one to double.
    GameControll::totalBall = 12;
    for (const Prop& p : props) {
        SCOPED_TRACE(p.video);
        hints.clear();
        journal.clear();

        (data.*p.setOwned)(2);
        (data.*p.setCd)(1);
        (controller->*p.tap)();
        // Two are owned and the cool-down is 1, so the hint proves that the cool-down is tested
        // before ownership.
        EXPECT_EQ(hints, std::vector<std::string>{"道具冷却中"});
        EXPECT_EQ((data.*p.owned)(), 2) << "nothing used while cooling down";
        EXPECT_TRUE(VideosRequested().empty());

        (data.*p.setOwned)(0);
        (data.*p.setCd)(0);
        (controller->*p.tap)();
        EXPECT_EQ(VideosRequested(), std::vector<std::string>{p.video});
        EXPECT_EQ((data.*p.cd)(), 0) << "asking for the video uses nothing";
        // Stands for the finished video: the award is matched by the same id that was requested,
        // and it raises the owned number from 0 to 1 without starting the prop.
        GameADManager::eventAwardVideoCallBack.Raise(p.video);
        EXPECT_EQ((data.*p.owned)(), 1) << "the video earns one, not used yet";

        (controller->*p.tap)();
        EXPECT_EQ((data.*p.owned)(), 0);
        // Using the prop moves both numbers: owned goes from 1 to 0 and the cool-down from 0 to 1,
        // which one board advance then counts down to 0.
        EXPECT_EQ((data.*p.cd)(), 1);
        controller->ChangePropCount();
        EXPECT_EQ((data.*p.cd)(), 0) << "usable again after the next board advance";
    }
    // Videos for other screens earn no prop.
    GameADManager::eventAwardVideoCallBack.Raise("revive");
    // All three were used up in the loop and no count reads below 0, so a sum of 0 means that each
    // is 0.
    EXPECT_EQ(data.mFireBallNum() + data.mBombBallNum() + data.mIncreaseBallNum(), 0);
}

TEST_F(PropsTest, FireLastsOneVolleyAndItsGlowGoesOutAtTheAdvance) {
    GameObject* start = GameObject::Create("BallImageStart");
    GameObject* glow = GameObject::Create("Glow", start);
    glow->SetActive(false);
    // The base fixture builds no play screen, so the two objects the controller switches are
    // supplied by hand. The glow starts off, so finding it on later is the prop's doing.
    controller->ballImageStart = start;
    controller->ballImageStartEffect = glow;
    data.mFireBallNum(1);

    controller->IncFire();
    EXPECT_EQ(data.mFireBallCount(), 1);
    EXPECT_TRUE(glow->ActiveSelf());

    controller->ChangePropCount();
    EXPECT_EQ(data.mFireBallCount(), 0);
    EXPECT_EQ(data.mFireBallCD(), 0);
    EXPECT_FALSE(glow->ActiveSelf());
}

TEST_F(PropsTest, ExtraBallsDoubleForOneVolleyAndPickupsStay) {
    GameControll::totalBall = 12;
    data.mIncreaseBallNum(1);
    controller->IncBallNum();
    EXPECT_EQ(GameControll::totalBall, 24);
    EXPECT_EQ(GameControllProbe(controller).totalBallNow, 24);
    // "ib" keeps how many balls the prop added and "f" the total, so the bonus can be taken back
    // exactly, even after the game was left.
    EXPECT_EQ(Prefs().GetInt("ib"), 12);
    EXPECT_EQ(Prefs().GetInt("f"), 24);

    GameControll::totalBall += 3;  // three pickups during the doubled volley
    controller->ChangePropCount();
    // The bonus is subtracted, not halved away: 12 doubled is 24, three pickups make 27, and 27 -
    // 12 = 15. Halving 27 would lose part of the pickups.
    EXPECT_EQ(GameControll::totalBall, 15);
    EXPECT_EQ(Prefs().GetInt("ib"), 0);
    EXPECT_EQ(Prefs().GetInt("f"), 15);
}

TEST_F(PropsTest, CountdownTakesOneFromEachAboveZeroAndLevelStartResetsOnlyTheActiveCounts) {
    data.mFireBallCount(2);
    data.mBomBallCount(1);
    data.mIncreaseBallCount(0);
    data.mFireBallCD(3);
    data.mBombBallCD(0);
    data.mIncreaseBallCD(1);
    // One step takes 2, 1, 0 active and 3, 0, 1 cooling down to 1, 0, 0 and 2, 0, 0; values
    // already at 0 stay there.
    controller->ChangePropCount();
    EXPECT_EQ((std::vector<int32_t>{data.mFireBallCount(), data.mBomBallCount(), data.mIncreaseBallCount(),
                                    data.mFireBallCD(), data.mBombBallCD(), data.mIncreaseBallCD()}),
              (std::vector<int32_t>{1, 0, 0, 2, 0, 0}));

    // A game left while the extra balls were active: the next level start takes them back.
    GameControll::totalBall = 30;
    // Sets up an interrupted bonus: 14 of the 30 balls came from the prop and its active count is
    // still 1, so the level start must leave 30 - 14 = 16.
    Prefs().SetInt("ib", 14);
    data.mIncreaseBallCount(1);
    data.mFireBallNum(2);
    controller->InitPropInfo();
    EXPECT_EQ(data.mFireBallCount() + data.mBomBallCount() + data.mIncreaseBallCount(), 0);
    EXPECT_EQ(GameControll::totalBall, 16);
    // The 2 is what the countdown above left of 3; InitPropInfo must not touch it.
    EXPECT_EQ(data.mFireBallCD(), 2) << "cool-downs carry over into the next level";
    EXPECT_EQ(data.mFireBallNum(), 2) << "owned props are kept";
}

}  // namespace
