/*
 * Tests the reward HUD: the air-drop, the limited-time reward, the bubbles, the daily bonus, the
 * task and ranking buttons, and the bean balance with its coin effects. Service answers such as
 * cool-down lengths are set before Boot(), because the widgets ask for them as they start. After
 * that a test moves time with Seconds() or Frame(), clicks, delivers service messages, and reads
 * the widgets' state and the journal of outgoing calls. Offers go through the reward dialog, whose
 * payment comes back to the widget that asked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "RewardScreensTestKit.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "playfield/shared/GameControllEvents.h"
#include "shell/services/PlayerData.h"

using reward_screens_test::RewardScreens;

namespace {

class RewardHud : public RewardScreens {};

std::string Text(const platform::Ref<platform::Text>& text) {
    return text ? text->text : "<none>";
}

}  // namespace

// The air-drop: up after its cool-down, 20 s on screen, then a new cool-down asked of the
// service; a payment of its own offer starts the cool-down at once, another's does not.
TEST_F(RewardHud, AirdropComesUpAfterItsCooldownStaysTwentySecondsAndLeaves) {
    service.Answer("getAirdropRewardCD", int64_t{3});
    Boot();
    auto& airdrop = *Hud().AirdropControl;
    ASSERT_TRUE(airdrop.Btn_Airdrop);
    // Looks at the live object at each call, so the same check can be repeated after every step.
    const auto shown = [&airdrop] { return airdrop.Btn_Airdrop->gameObject().ActiveSelf(); };
    // The times add up: 2.9 s is short of the 3 s cool-down and 3.1 s past it; 22.8 s is within
    // the 20 s stay and 23.2 s beyond it. The last step is still visible although its state is
    // already CD, because the closing clip is running.
    const struct {
        double after;  // seconds from the previous step
        bool shown;
        EAirdropState state;
    } steps[] = {
        {2.9, false, EAirdropState::CD},
        {0.2, true, EAirdropState::Show},
        {19.7, true, EAirdropState::Show},
        {0.4, true, EAirdropState::CD},  // left: the "close" clip shrinks it away
    };
    for (const auto& s : steps) {
        Seconds(s.after);
        EXPECT_EQ(airdrop._airdropState, s.state) << "after " << s.after;
        EXPECT_EQ(shown(), s.shown);
    }
    EXPECT_EQ(airdrop.Anim_Airdrop->CurrentState(), "close");
    EXPECT_EQ(Count("TQBusiSdk.getAirdropRewardCD"), 1) << "each cool-down asks anew";

    // The new cool-down began about 0.2 s ago, so 3.1 s more is enough to pass its 3 s.
    Seconds(3.1);
    ASSERT_EQ(airdrop._airdropState, EAirdropState::Show);
    FreshOffers();
    Clicked(airdrop.Btn_Airdrop);
    EXPECT_EQ(Count("TQBusiSdk.getRedPacketRewardConfig(4)"), 1);
    ASSERT_TRUE(DialogOpen());
    Paid("someone-else");
    EXPECT_EQ(airdrop._airdropState, EAirdropState::Show) << "another offer's payment restarts nothing";
    Paid("offer-1");
    EXPECT_EQ(airdrop._airdropState, EAirdropState::CD);
    // The counter is back at 0, so the next wait runs its full length and is not shortened by the
    // time already spent on screen.
    EXPECT_FLOAT_EQ(airdrop._cdFactor, 0);
}

TEST_F(RewardHud, AirdropAndLimitedTimeStandStillWhileTheHudIsClosed) {
    service.Answer("getAirdropRewardCD", int64_t{2});
    service.Answer("getCDRewardCD", int64_t{5});
    Boot();
    UIManager::Instance()->Close(RedpacketMainUI::NAME);
    // Longer than the air-drop's 2 s cool-down, so a widget that ran on while closed would have
    // reached Show by now.
    Seconds(3);
    EXPECT_EQ(Hud().AirdropControl->_airdropState, EAirdropState::CD);
    EXPECT_EQ(Hud().LimitTime->_cdFactor, 5);
    UIManager::Instance()->Open(RedpacketMainUI::NAME);
    Seconds(2.1);
    EXPECT_EQ(Hud().AirdropControl->_airdropState, EAirdropState::Show);
    // Two whole seconds were counted after reopening, 5 - 2 = 3; the three seconds spent closed
    // left no trace.
    EXPECT_EQ(Hud().LimitTime->_cdFactor, 3);
}

// The number of texts decides how long the test runs: three texts mean the one at boot and two
// further seconds.
struct CountdownCase {
    int64_t cooldown;
    std::vector<std::string> texts;  // at boot, then after each whole second
};

class LimitedTimeCountdown : public RewardScreens, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(LimitedTimeCountdown, CountsDownOncePerSecondToItsClaim) {
    service.Answer("getCDRewardCD", GetParam().cooldown);
    Boot();
    auto& limit = *Hud().LimitTime;
    // The first text is read before any time passes, so it shows the cool-down as the service gave
    // it.
    std::vector<std::string> seen{Text(limit.Txt_Timer)};
    for (size_t i = 1; i < GetParam().texts.size(); ++i) {
        Seconds(1);
        seen.push_back(Text(limit.Txt_Timer));
    }
    EXPECT_EQ(seen, GetParam().texts);
}

// 75 gives 1:15, as 75 = 60 + 15. 61 crosses the minute and checks the padded zeros, 2 shows that
// the claim text takes the place of 0:00, and 0 shows 0:00 until the first tick and then stays
// claimable.
INSTANTIATE_TEST_SUITE_P(RewardHud, LimitedTimeCountdown,
                         ::testing::Values(CountdownCase{75, {"1:15", "1:14", "1:13"}},
                                           CountdownCase{61, {"1:01", "1:00", "0:59"}},
                                           CountdownCase{2, {"0:02", "0:01", "待领取"}},
                                           CountdownCase{0, {"0:00", "待领取", "待领取"}}));

TEST_F(RewardHud, LimitedTimeTappedEarlyOnlyHintsAndItsPaymentStartsTheNextCountdown) {
    service.Answer("getCDRewardCD", int64_t{2});
    Boot();
    std::vector<std::string> hints;
    HintManager::OnAddHint = [&hints](const std::string& hint) { hints.push_back(hint); };
    FreshOffers(1);
    auto& limit = *Hud().LimitTime;
    // Tapped before the two seconds are over: the player gets a hint and the service is not asked
    // for an offer.
    Clicked(limit.Btn_LimitTime);
    EXPECT_EQ(hints, std::vector<std::string>{"还未到时间"});
    EXPECT_EQ(Count("TQBusiSdk.getRedPacketRewardConfig"), 0);
    Seconds(2.05);
    ASSERT_EQ(limit._airdropState, EAirdropState::Show);
    Clicked(limit.Btn_LimitTime);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(RedpacketADUI::_redPacketReward.sourceId, 5);
    // The payment, not the tap, starts the next countdown; the timer shows the full two seconds at
    // once, without waiting for a tick.
    Paid("offer-1");
    EXPECT_EQ(limit._airdropState, EAirdropState::CD);
    EXPECT_EQ(Text(limit.Txt_Timer), "0:02");
}

// One bubble per cool-down until every slot is taken; claiming one starts a cool-down on
// the next tick. With no offer the bubble is asked for again every second.
TEST_F(RewardHud, BubblesFillTheirSlotsOnePerCooldown) {
    service.Answer("getAirFloatRewardCD", int64_t{2});
    Boot();
    auto& three = *Hud().BubbleThree;
    const auto slots = [&three] {
        std::string s;
        // Draws the slots as text, "o" for a taken one and "." for a free one, so "o.o" means that
        // the middle slot is empty.
        for (const auto& slot : three.BubbleItems) s += slot->IsAcitve ? 'o' : '.';
        return s;
    };
    ASSERT_EQ(slots(), "...");
    // The cool-down has run out but no offers are set up yet, so the state stays at Show, from
    // which it retries.
    Seconds(2.05);
    EXPECT_EQ(three._cdState, ECDState::Show) << "due, but the service has no offer";
    EXPECT_EQ(slots(), "...");
    FreshOffers();
    // A filled slot leaves the state at None for one tick before the next cool-down starts, so a
    // full cycle takes 1 + 2 seconds. After the third bubble there is no free slot, and five more
    // seconds change nothing.
    const struct {
        double after;
        const char* slots;
        ECDState state;
    } steps[] = {
        {1, "o..", ECDState::None},  // the retry finds an offer
        {1, "o..", ECDState::CD},    // the next tick starts the next cool-down
        {2, "oo.", ECDState::None}, {1, "oo.", ECDState::CD},
        {2, "ooo", ECDState::None}, {5, "ooo", ECDState::None},  // every slot taken: resting
    };
    for (const auto& s : steps) {
        Seconds(s.after);
        EXPECT_EQ(slots(), s.slots);
        EXPECT_EQ(three._cdState, s.state);
    }
    EXPECT_EQ(three.BubbleItems[0]->Anim_Icon->CurrentState(), "none") << "settled 0.8 s after coming up";

    // The middle bubble is taken so that the refill has to find a gap between two taken slots, not
    // just the end of the row.
    Clicked(three.BubbleItems[1]->Btn_Icon);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(RedpacketADUI::_redPacketReward.sourceId, 6);
    // Bubbles take their offers in the order they come up, so the second slot holds "offer-2".
    Paid("offer-2");
    EXPECT_EQ(slots(), "o.o");
    // One second brings the tick that notices the free slot and starts the cool-down; the two
    // seconds after it fill the slot again.
    Seconds(1);
    EXPECT_EQ(three._cdState, ECDState::CD);
    Seconds(2);
    EXPECT_EQ(slots(), "ooo");
}

// A bubble whose offer the service calls expired empties its slot, which fills again on
// the bubbles' cool-down, instead of answering "红包已过期" for the rest of the run.
TEST_F(RewardHud, AnExpiredBubbleClearsAndItsSlotFillsAgain) {
    service.Answer("getAirFloatRewardCD", int64_t{2});
    FreshOffers();
    Boot();
    auto& three = *Hud().BubbleThree;
    Seconds(2.05);
    ASSERT_TRUE(three.BubbleItems[0]->IsAcitve);
    Clicked(three.BubbleItems[0]->Btn_Icon);
    // The claim is needed for the expiry message to count: without one the dialog treats it as a
    // hint about something else.
    Clicked(Dialog().Btn_NormalGet2);
    Deliver("toast", {{"msg", "红包已过期"}});
    EXPECT_FALSE(DialogOpen());
    EXPECT_FALSE(three.BubbleItems[0]->IsAcitve) << "the dead offer is gone from its slot";
    // Enough for up to one second until the next tick and the two-second cool-down after it.
    Seconds(4);
    EXPECT_TRUE(three.BubbleItems[0]->IsAcitve);
    EXPECT_NE(three.BubbleItems[0]->_configId, "offer-1") << "with a new offer";
}

TEST_F(RewardHud, TheBubblesGoOnCountingWhileTheHudIsClosed) {
    service.Answer("getAirFloatRewardCD", int64_t{2});
    FreshOffers();
    Boot();
    // Unlike the air-drop and the limited-time reward, the bubbles must keep their time while the
    // HUD is closed.
    UIManager::Instance()->Close(RedpacketMainUI::NAME);
    Seconds(2.05);
    EXPECT_TRUE(Hud().BubbleThree->BubbleItems[0]->IsAcitve);
}

// One start of the game: what is stored, what the service says, and what the widget must show. The
// animation is an empty string where the bonus is hidden, since no clip has been started.
struct BonusCase {
    bool stored;  // the guide was completed in an earlier run
    bool showBonus;
    bool shown;
    const char* animation;
};

class DailyBonusAtBoot : public RewardScreens, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(DailyBonusAtBoot, PointsItsHandUntilTheGuideIsDone) {
    // Stored before Boot(), because the widget picks its animation while starting up.
    if (GetParam().stored) platform::Prefs().SetInt(RedpacketMainUI_DailyBonus::kGuideKey, 1);
    service.Answer("isBonusShow", GetParam().showBonus);
    Boot();
    auto& bonus = *Hud().DailyBonus;
    EXPECT_EQ(bonus.ItemRoot->ActiveSelf(), GetParam().shown);
    EXPECT_EQ(bonus.Animator->CurrentState(), GetParam().animation);
    if (GetParam().shown) {
        EXPECT_EQ(Text(bonus.Txt_Num), "0.88");
    }
}

// Covers both stored values with both service answers. The stored guide changes only the
// animation; whether the bonus shows at all depends on the service.
INSTANTIATE_TEST_SUITE_P(RewardHud, DailyBonusAtBoot,
                         ::testing::Values(BonusCase{false, true, true, "idle"},
                                           BonusCase{true, true, true, "idle_nohand"},
                                           BonusCase{false, false, false, ""},
                                           BonusCase{true, false, false, ""}));

TEST_F(RewardHud, TheFirstTapOnTheDailyBonusEndsItsGuideForGood) {
    Boot();
    auto& bonus = *Hud().DailyBonus;
    Clicked(bonus.Btn_Item);
    // The flag goes into the preferences, which is what makes a later start skip the hand.
    EXPECT_EQ(platform::Prefs().GetInt(RedpacketMainUI_DailyBonus::kGuideKey), 1);
    EXPECT_EQ(bonus.Animator->CurrentState(), "idle_nohand");
    Clicked(bonus.Btn_Item);
    EXPECT_EQ(Count("TQSdk.startLocalPage(\"com.tarvel.android.sdk.DailyBonusActivity\")"), 2)
        << "every tap opens the bonus page";
}

// The parameter is a pair: whether tasks are open, then whether the ranking is.
class TaskAndRanking : public RewardScreens, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(TaskAndRanking, ShowOnlyWhenTheServiceHasThem) {
    const auto [task, rank] = GetParam();
    service.Answer("isTaskOpen", task);
    service.Answer("isRankingOpen", rank);
    Boot();
    // ActiveInHierarchy also sees a hidden parent, so the check holds whether the button or a
    // group around it is switched off.
    EXPECT_EQ(Hud().BtnTask->gameObject().ActiveInHierarchy(), task);
    EXPECT_EQ(Hud().BtnRank->gameObject().ActiveInHierarchy(), rank);
    if (task && rank) {
        Clicked(Hud().BtnTask);
        Clicked(Hud().BtnRank);
        EXPECT_EQ(Count("TQBusiSdk.openTaskRedPackage"), 1);
        EXPECT_EQ(Count("TQBusiSdk.openRanking"), 1);
    }
}

// Two Booleans combined give four cases, which shows that each button follows its own answer and
// not the other's.
INSTANTIATE_TEST_SUITE_P(RewardHud, TaskAndRanking, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST_F(RewardHud, APaidClaimsCoinsFlyToTheBalanceWhichCountsAsTheyLand) {
    service.Answer("getBeansAmount", int32_t{40});
    Boot();
    // The order matters: the payment message marks the claim, and the beans that follow then fly
    // as coins. Beans without a payment before them just count up, as the end of this test shows.
    Deliver("redpacket_got", {{"code", 0}, {"msg", ""}, {"configId", "c1"}});
    Deliver("beans_add_sync", {{"addAmount", 80}, {"userAmount", 120}});
    CoinFlight& coins = *Hud().coinFlight;
    ASSERT_TRUE(coins.Flying());
    EXPECT_TRUE(coins.gameObject().ActiveSelf());
    EXPECT_EQ(Text(Hud().TextBeans), "40") << "nothing counted before a coin lands";
    std::vector<int> shown;
    // The limit of 200 frames keeps the test from hanging if the flight does not end; the check
    // after the loop then reports it.
    for (int i = 0; i < 200 && coins.Flying(); ++i) {
        Frame();
        const int now = std::stoi(Text(Hud().TextBeans));
        // Records a value only when it changes, so the list holds the steps the player sees and
        // not one entry per frame.
        if (shown.empty() || shown.back() != now) shown.push_back(now);
    }
    EXPECT_FALSE(coins.Flying());
    EXPECT_FALSE(coins.gameObject().ActiveSelf()) << "off until the next claim";
    EXPECT_EQ(Text(Hud().TextBeans), "120");
    // One step fewer than there are coins is allowed, so two coins landing within the same frame
    // do not fail the test.
    EXPECT_GE(shown.size(), size_t(CoinFlight::kCoins) - 1) << "a step a coin";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(Hud().Fly_To->transform().LocalScale().x, 1.0f) << "the pill settles";

    // Drawn under every panel: the HUD's canvas sorts before every other canvas up.
    Deliver("redpacket_got", {{"code", 0}, {"msg", ""}, {"configId", "c2"}});
    Deliver("beans_add_sync", {{"addAmount", 10}, {"userAmount", 130}});
    // The canvas is looked up while coins are flying, since their object is switched off between
    // flights.
    ASSERT_TRUE(coins.Flying());
    const platform::Canvas* own =
        coins.coins[0]->gameObject().GetComponent<platform::RectTransform>()->GetCanvas();
    ASSERT_NE(own, nullptr);
    const auto& canvases = platform::Canvas::Sorted();
    ASSERT_GT(canvases.size(), 1u);
    // Canvases are sorted from back to front, so the first one is drawn beneath the others.
    EXPECT_EQ(canvases.front(), own) << "no panel of any canvas lies under the coins";
    // Ends the flight at once, and the balance must still reach the full 130 although the coins
    // have not landed by themselves.
    coins.Finish();
    EXPECT_EQ(Text(Hud().TextBeans), "130");

    // Beans that come without a claim (a ball hit) count up as before, without coins.
    Deliver("beans_add_sync", {{"addAmount", 10}, {"userAmount", 140}});
    EXPECT_FALSE(coins.Flying());
}

TEST_F(RewardHud, TheBalanceCountsUpToBeansThatArriveAndTheRedDotFollowsTheStore) {
    service.Answer("getBeansAmount", int32_t{40});
    Boot();
    EXPECT_EQ(Text(Hud().TextBeans), "40");
    Deliver("beans_add_sync", {{"addAmount", 60}, {"userAmount", 100}});
    // A single frame is far shorter than the count, so the text must lie strictly between the old
    // balance of 40 and the new one of 100.
    Frame();
    const int midway = std::stoi(Text(Hud().TextBeans));
    EXPECT_GT(midway, 40);
    EXPECT_LT(midway, 100);
    Seconds(RedpacketMainUI::kCountSeconds);
    EXPECT_EQ(Text(Hud().TextBeans), "100");
    // Only a rise is animated. The drop from 100 to 70 is checked without moving time on.
    Deliver("beans_add_sync", {{"addAmount", -30}, {"userAmount", 70}});
    EXPECT_EQ(Text(Hud().TextBeans), "70") << "a lower balance shows at once";

    EXPECT_FALSE(Hud().ObjRedPoint->ActiveSelf());
    // The message carries no data; its arrival alone switches the dot on.
    Deliver("withdraw_redot", nlohmann::json::object());
    EXPECT_TRUE(Hud().ObjRedPoint->ActiveSelf());
}

TEST_F(RewardHud, WithdrawalButtonOpensTheWithdrawalScreen) {
    Boot();
    // Set up before the click so that it catches a message logged while the screen opens. The last
    // check would then show a screen name that is not registered.
    platform::LogCapture log;
    ASSERT_FALSE(UIManager::Instance()->IsOpening("RedpacketWithdrawalUI"));
    Clicked(Hud().BtnRedpacketWithdrawal);
    EXPECT_TRUE(UIManager::Instance()->IsOpening("RedpacketWithdrawalUI"));
    EXPECT_EQ(log.Count("Can't find ui with name:RedpacketWithdrawalUI"), 0);
}

TEST_F(RewardHud, LuckyButtonOffersOnEveryTap) {
    Boot();
    FreshOffers(1);
    // This button is found by its full path in the scene, so renaming or moving any object along
    // the path breaks the lookup.
    auto* lucky = platform::GameObject::Find("Bootrap/RewardHudCanvas/RedpacketMainUI/Lucky/Btn_Item");
    ASSERT_NE(lucky, nullptr);
    std::string error;
    // The second tap comes while the first offer is still up. No claim was made, so the new offer
    // takes its place and the id moves on to "offer-2".
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(platform::ClickButtonOn(*lucky, error)) << error;
        EXPECT_EQ(RedpacketADUI::_redPacketReward.configId, "offer-" + std::to_string(i));
        EXPECT_EQ(RedpacketADUI::_redPacketReward.sourceId, 8);
    }
    EXPECT_EQ(Dialog().Txt_Num->text, "500");
}

// The fly effect, for a caller that holds the balance back (FlyPrepare) while beans
// arrive: the packet flies to the balance, then the balance counts up to the new beans.
TEST_F(RewardHud, TheFlyEffectCountsUpOnceThePacketHasFlown) {
    Boot();
    // Must be set before the beans arrive; otherwise the balance would start counting up as soon
    // as the message comes.
    RedpacketMainUI::FlyPrepare = true;
    Deliver("beans_add_sync", {{"addAmount", 90}, {"userAmount", 90}});
    EXPECT_EQ(Text(Hud().TextBeans), "0") << "held back for the fly effect";
    RedpacketMainUI::FlyRedpacket();
    // Starting the flight lifts the hold, so later beans are counted in the usual way.
    EXPECT_FALSE(RedpacketMainUI::FlyPrepare);
    // 0.15 s beyond Fly_Time the count has still not begun; the further 0.6 s covers the rest of
    // the effect and the count up to 90.
    Seconds(Hud().Fly_Time + 0.15);
    EXPECT_EQ(Text(Hud().TextBeans), "0") << "the packet is still on its way";
    Seconds(0.6);
    EXPECT_EQ(Text(Hud().TextBeans), "90");
    EXPECT_EQ(Hud().curBeans, 90);
}

TEST_F(RewardHud, AHudClosedAndOpenedAgainStillHearsTheBallHits) {
    Boot();
    Seconds(1);
    UIManager::Instance()->Close(RedpacketMainUI::NAME);
    UIManager::Instance()->Open(RedpacketMainUI::NAME);
    journal.clear();
    GameControllEvents::evect_BallCollision.Raise({0, 0, 0});
    // Exactly one call shows two things: the reopened HUD listens again, and it has not subscribed
    // twice, which would ask for the reward two times per hit.
    EXPECT_EQ(Count("TQBusiSdk.getBallHitReward"), 1);
}
