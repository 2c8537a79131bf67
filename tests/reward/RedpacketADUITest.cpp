/*
 * Tests the reward dialog from the offer that opens it to the payment, refusal or closing that
 * ends it. An offer goes in through OpenRedpacketADUI with optional got and cancel callbacks;
 * clicks send claims to the service, and Paid() or a delivered toast plays the service's reply.
 * The dialog's current offer, waiting claims and held offers are static state, so the order of
 * opening, claiming and paying decides who hears a payment. The last test follows the packet's
 * opening animation through simulated time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardScreensTestKit.h"
#include "platform/widgets/UiImage.h"
#include "reward/ERedpacketADUIType.h"
#include "reward/PacketOpening.h"
#include "reward/SdkParams.h"

using reward_screens_test::RewardScreens;

namespace {

// Builds an offer whose two amounts differ (120 and 600), so that a test can tell from the
// dialog's text which of them was used.
RedPacketReward Offer(const std::string& configId, int type, int value = 120, int videovalue = 600,
                      double multiplier = 5) {
    RedPacketReward offer;
    offer.configId = configId;
    offer.type = type;
    offer.value = value;
    offer.videovalue = videovalue;
    offer.doublevalue = multiplier;
    offer.sourceId = 4;
    return offer;
}

// A group counts as shown when it is opaque, interactable and blocking raycasts together. A group
// that is merely half switched off therefore also reads as not shown.
bool Shown(const platform::Ref<platform::CanvasGroup>& group) {
    return group && group->alpha == 1 && group->interactable && group->blocksRaycasts;
}

// Boots the game but opens no dialog, so each test starts from its own first offer.
class RewardDialog : public RewardScreens {
protected:
    void SetUp() override {
        RewardScreens::SetUp();
        Boot();
    }
};

}  // namespace

TEST_F(RewardDialog, TheOffersTypeChoosesTheClaimGroupAndTheAmount) {
    // Types 0 and 4 lie just outside the known range 1-3 and check that an unknown type still
    // opens a dialog that can be closed.
    const struct {
        int type;
        const char* group;  // the one group shown; "" for none
        const char* amount;
    } cases[] = {
        {1, "video", "600"},  // video only: the video amount
        {2, "normal", "120"}, {3, "both", "120"},
        {0, "", "keep"},  // no claim group, the amount left as it was
        {4, "", "keep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        // The marker is written before each opening, so "keep" afterwards proves that the dialog
        // did not touch the amount.
        Dialog().Txt_Num->text = "keep";
        RedpacketADUI::OpenRedpacketADUI(Offer("offer-" + std::to_string(c.type), c.type));
        ASSERT_TRUE(DialogOpen());
        // The three checks run for every type, so a group left over from the previous case would
        // be caught as well.
        EXPECT_EQ(Shown(Dialog().Grp_Video), std::string(c.group) == "video");
        EXPECT_EQ(Shown(Dialog().Grp_Normal), std::string(c.group) == "normal");
        EXPECT_EQ(Shown(Dialog().Grp_Both), std::string(c.group) == "both");
        EXPECT_EQ(Dialog().Txt_Num->text, c.amount);
        // Closing here also shows that the close button works when no claim group is up.
        Clicked(Dialog().Btn_Close);
        EXPECT_FALSE(DialogOpen());
    }
}

TEST_F(RewardDialog, TheMultiplierIsWrittenInItsShortestForm) {
    const struct {
        double value;
        const char* label;
    } cases[] = {{2, "2倍领取"}, {1.5, "1.5倍领取"}, {5, "5倍领取"}, {0.25, "0.25倍领取"}};
    for (const auto& c : cases) {
        // The dialog is not closed between cases: no claim has been made, so each opening simply
        // replaces the offer before it and rewrites the label.
        RedpacketADUI::OpenRedpacketADUI(Offer("offer", 3, 1, 1, c.value));
        EXPECT_EQ(Dialog().Txt_Multi->text, c.label);
    }
}

TEST_F(RewardDialog, NoOfferOpensNothing) {
    bool called = false;
    // An empty optional stands for "the service had nothing". The callback must be dropped with
    // it, which the payment below checks: a stored one would set the flag.
    RedpacketADUI::OpenRedpacketADUI(std::nullopt, [&called](const std::string&) { called = true; });
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(Count("TQBusiSdk.onRedPacketOpen"), 0);
    Paid("anything");
    EXPECT_FALSE(called);
}

// Claims go to the service with the offer's id; the dialog stays open, buttons live, until
// the service confirms this very offer; then the got-callback runs and the dialog closes.
TEST_F(RewardDialog, ClaimsStayOpenUntilTheServiceConfirmsThisOffer) {
    std::vector<std::string> got;
    RedpacketADUI::OpenRedpacketADUI(Offer("mine", 3),
                                     [&got](const std::string& configId) { got.push_back(configId); });
    // The service is told of the opening before any button is pressed.
    EXPECT_EQ(Count("TQBusiSdk.onRedPacketOpen(\"mine\")"), 1);
    // Both buttons are pressed in turn to show that the first claim does not lock the second. The
    // boolean sent along is true for the video claim and false for the plain one.
    EXPECT_TRUE(Clicked(Dialog().Btn_MultiVideoGet));
    EXPECT_TRUE(Clicked(Dialog().Btn_NormalGet2));
    EXPECT_EQ(Count("TQBusiSdk.getRedPacketReward(\"mine\", true)"), 1);
    EXPECT_EQ(Count("TQBusiSdk.getRedPacketReward(\"mine\", false)"), 1);
    EXPECT_TRUE(DialogOpen());

    // A refusal is only the service's hint: nothing closes.
    Deliver("toast", {{"msg", "视频冷却中，请稍后再试"}});
    EXPECT_TRUE(DialogOpen());

    Paid("mine");
    EXPECT_EQ(got, std::vector<std::string>{"mine"});
    EXPECT_FALSE(DialogOpen());
    // Closing after a payment reports to the service too, just as closing by hand does.
    EXPECT_EQ(Count("TQBusiSdk.onRedPacketClosed(\"mine\")"), 1);
    Paid("mine");
    EXPECT_EQ(got.size(), 1u) << "the callback runs once";
}

// Another offer's confirmation (an earlier dialog's video that finished late) is shown to
// the callback, which ignores it; the dialog stays, and its own confirmation still counts.
TEST_F(RewardDialog, AnotherOffersConfirmationLeavesTheDialogAndItsCallback) {
    // With no claim made, the callback hears every id confirmed while the dialog is up. In the
    // third case "mine" ends the offer first, so the later "other" reaches nobody and seen stays
    // at one entry.
    const struct {
        const char* name;
        std::vector<std::string> confirmations;
        std::vector<std::string> seen;
        bool openAfter;
    } cases[] = {
        {"another offer only", {"other"}, {"other"}, true},
        {"another offer, then this one", {"other", "mine"}, {"other", "mine"}, false},
        {"this one, then another", {"mine", "other"}, {"mine"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        RedpacketADUI::OpenRedpacketADUI(Offer("mine", 3),
                                         [&seen](const std::string& configId) { seen.push_back(configId); });
        for (const std::string& id : c.confirmations) Paid(id);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(DialogOpen(), c.openAfter);
        // Only the first case leaves the dialog up; closing it lets the next case start from a
        // closed one.
        if (DialogOpen()) Clicked(Dialog().Btn_Close);
    }
}

TEST_F(RewardDialog, CloseTellsTheServiceOnceAndCancelsOnce) {
    int cancels = 0;
    // The got-callback is passed as nullptr, so the late payment below must also cope with an
    // offer that has none.
    RedpacketADUI::OpenRedpacketADUI(Offer("mine", 2), nullptr, [&cancels] { ++cancels; });
    Clicked(Dialog().Btn_Close);
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(Count("TQBusiSdk.onRedPacketClosed(\"mine\")"), 1);
    // The text stops after the event name, so the entry is counted whatever arguments follow it.
    EXPECT_EQ(Count("TQSdk.onEvent(\"PopClose\""), 1) << "reported with the offer's source";
    // The payment arrives after the dialog has closed and must not run the cancel callback a
    // second time.
    Paid("mine");
    EXPECT_EQ(cancels, 1);
}

TEST_F(RewardDialog, OpeningOnANewOfferReplacesTheOldOne) {
    std::vector<std::string> seen;
    // No claim is made on the first offer, so it may be replaced at once. A claimed offer would
    // make the second one wait instead.
    RedpacketADUI::OpenRedpacketADUI(Offer("first", 2),
                                     [&seen](const std::string& id) { seen.push_back("a:" + id); });
    RedpacketADUI::OpenRedpacketADUI(Offer("second", 1),
                                     [&seen](const std::string& id) { seen.push_back("b:" + id); });
    // The second offer is of type 1, which shows the video amount 600 rather than 120; seeing it
    // proves that the content was rewritten, not just the callback.
    EXPECT_EQ(Dialog().Txt_Num->text, "600");
    Clicked(Dialog().Btn_VideoGet);
    EXPECT_EQ(Count("TQBusiSdk.getRedPacketReward(\"second\", true)"), 1);
    Paid("second");
    EXPECT_EQ(seen, std::vector<std::string>{"b:second"});
    EXPECT_FALSE(DialogOpen());
}

// The play field's two fixed offers: the level end (3) and the end-of-turn surprise (7).
TEST_F(RewardDialog, SettlementAndSurpriseOffersOpenTheDialog) {
    // Each case pairs a member function of SdkParams with the source number its request must
    // carry; it is called on the instance through ->*.
    const struct {
        void (SdkParams::*show)();
        int source;
    } cases[] = {{&SdkParams::ShowSettlementRedPacket, 3}, {&SdkParams::GetSurprisReward, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // The service's answer "null" means no offer, so the first call must leave the dialog
        // closed before a real offer is set up.
        service.Answer("getRedPacketRewardConfig", std::string("null"));
        (SdkParams::Instance()->*c.show)();
        EXPECT_FALSE(DialogOpen());
        OfferEveryTime({{"configId", "offer"}, {"type", 2}, {"value", 75}});
        // Drops the request made during the "null" attempt, so exactly one is expected below.
        journal.clear();
        (SdkParams::Instance()->*c.show)();
        EXPECT_EQ(Count("TQBusiSdk.getRedPacketRewardConfig(" + std::to_string(c.source) + ")"), 1);
        ASSERT_TRUE(DialogOpen());
        // The answer above carries no source, so the 3 or 7 found here was added on the game's
        // side after the reply was read.
        EXPECT_EQ(RedpacketADUI::_redPacketReward.sourceId, c.source);
        EXPECT_EQ(Dialog().Txt_Num->text, "75");
        Paid("offer");
        EXPECT_FALSE(DialogOpen());
    }
}

// While a claim waits for its payment (the video of a box's packet plays), an offer that
// comes meanwhile (the end of a turn, the level end) waits its turn instead of taking the
// claimed offer's place; the payment reaches the packet, and then the held offer shows.
TEST_F(RewardDialog, AClaimWaitingForItsPaymentHoldsTheNextOffer) {
    // Each widget's callback hears only its own offer, as the game's do.
    std::vector<std::string> seen;
    // Builds a got-callback that records its own id and passes over others. The id is captured by
    // value because the parameter is gone by the time the callback runs, while seen is shared by
    // reference.
    const auto paidTo = [&seen](std::string own) {
        return [&seen, own](const std::string& id) {
            if (id == own) seen.push_back(own);
        };
    };
    RedpacketADUI::OpenRedpacketADUI(Offer("box", 3), paidTo("box"));
    // The claim is what makes the next offer wait; opening alone would let the newcomer take over,
    // as the replacement test shows.
    Clicked(Dialog().Btn_MultiVideoGet);
    EXPECT_TRUE(RedpacketADUI::ClaimWaiting());
    RedpacketADUI::OpenRedpacketADUI(Offer("surprise", 2, 55), paidTo("surprise"));
    EXPECT_EQ(RedpacketADUI::HeldOffers(), 1u);
    EXPECT_EQ(RedpacketADUI::_redPacketReward.configId, "box") << "the claimed offer stays up";
    // A held offer has not been on screen, so the service must not hear that it was opened.
    EXPECT_EQ(Count("TQBusiSdk.onRedPacketOpen(\"surprise\")"), 0);

    // One payment does two things in order: it runs the box's callback and closes that offer, then
    // it brings up the held one.
    Paid("box");
    EXPECT_EQ(seen, std::vector<std::string>{"box"});
    ASSERT_TRUE(DialogOpen()) << "the held offer shows once the paid one has gone";
    EXPECT_EQ(RedpacketADUI::_redPacketReward.configId, "surprise");
    EXPECT_EQ(Dialog().Txt_Num->text, "55");
    EXPECT_EQ(RedpacketADUI::HeldOffers(), 0u);
    // The repeated payment arrives while "surprise" is up. It must neither reach the box's
    // callback again nor close the new dialog, whose own payment follows.
    Paid("box");
    EXPECT_EQ(seen.size(), 1u) << "paid once";
    Paid("surprise");
    EXPECT_EQ(seen, (std::vector<std::string>{"box", "surprise"}));
    EXPECT_FALSE(DialogOpen());
}

// A claim's payment reaches the widget that claimed it, whatever dialog is up by then.
TEST_F(RewardDialog, APaymentReachesItsClaimWhateverTheDialogShows) {
    std::vector<std::string> seen;
    RedpacketADUI::OpenRedpacketADUI(Offer("bubble", 2),
                                     [&seen](const std::string& id) { seen.push_back("bubble:" + id); });
    // Claiming before closing is what keeps the callback alive past the dialog; an offer closed
    // without a claim is simply cancelled.
    Clicked(Dialog().Btn_NormalGet);
    Clicked(Dialog().Btn_Close);  // the player leaves before the payment has come
    RedpacketADUI::OpenRedpacketADUI(Offer("airdrop", 3),
                                     [&seen](const std::string& id) { seen.push_back("airdrop:" + id); });
    Paid("bubble");
    // The air-drop's callback records whatever id it hears, so its absence here shows that a
    // payment matched to a claim goes to that claim alone.
    EXPECT_EQ(seen, std::vector<std::string>{"bubble:bubble"});
    EXPECT_TRUE(DialogOpen()) << "the air-drop's offer stays up, unpaid";
    EXPECT_EQ(RedpacketADUI::_redPacketReward.configId, "airdrop");
    Paid("airdrop");
    EXPECT_EQ(seen, (std::vector<std::string>{"bubble:bubble", "airdrop:airdrop"}));
}

// The service's word that the claimed offer is over closes the dialog and tells its widget;
// any other hint leaves the claim waiting.
TEST_F(RewardDialog, AnExpiredClaimEndsItsOffer) {
    std::vector<std::string> gone;
    // The event takes an object and a member function, so a small local type stands in for a
    // widget. It holds a pointer to the list, which has to outlive it.
    struct Listener {
        std::vector<std::string>* gone;
        void OnGone(const std::string& id) { gone->push_back(id); }
    } listener{&gone};
    RedpacketADUI::OnOfferGone.Add(&listener, &Listener::OnGone);
    RedpacketADUI::OpenRedpacketADUI(Offer("old", 2));
    // The same text is sent before and after the claim, with an unrelated hint in between. It
    // takes both the waiting claim and this very message to end the offer.
    Deliver("toast", {{"msg", "红包已过期"}});
    EXPECT_TRUE(DialogOpen()) << "no claim made: the hint is about something else";
    Clicked(Dialog().Btn_NormalGet);
    Deliver("toast", {{"msg", "视频冷却中，请稍后再试"}});
    EXPECT_TRUE(DialogOpen());
    Deliver("toast", {{"msg", "红包已过期"}});
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(gone, std::vector<std::string>{"old"});
    // The event is static and the listener lives on this test's stack, so it must be removed
    // before the test returns; a later raise would otherwise call into a dead object.
    RedpacketADUI::OnOfferGone.Remove(&listener, &Listener::OnGone);
}

TEST_F(RewardDialog, ThePacketOpensBeforeItsAmountShowsEachTimeTheDialogComesUp) {
    // The second round catches an animation that runs once and is then left in its finished state.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("shown " + std::to_string(round + 1) + " times");
        RedpacketADUI::OpenRedpacketADUI(Offer("offer-" + std::to_string(round), 2));
        ASSERT_TRUE(DialogOpen());
        // The animation sits on the parent of the amount's object, so moving the text in the
        // dialog's tree would break this lookup.
        auto* opening = Dialog().Txt_Num->gameObject().Parent()->GetComponent<PacketOpening>();
        ASSERT_NE(opening, nullptr);
        EXPECT_EQ(opening->packet->sprite, "hongbao") << "closed at first";
        // The amount is hidden through its alpha, not by clearing the text, so the dialog may
        // write the number at opening without spoiling the reveal.
        EXPECT_EQ(Dialog().Txt_Num->color.a, 0) << "and its amount not shown yet";
        EXPECT_EQ(Dialog().Txt_Num->text, "120") << "though the dialog has written it";
        Seconds(PacketOpening::kShakeSeconds * 0.5);
        EXPECT_EQ(Dialog().Txt_Num->color.a, 0);
        // The second half of the shake plus 0.05 s carries time just past the moment when the
        // sprite changes.
        Seconds(PacketOpening::kShakeSeconds * 0.5 + 0.05);
        EXPECT_EQ(opening->packet->sprite, "hongbao_open");
        // With the 0.05 s already gained, a full pop length passes the end, where alpha and scale
        // must both be back at exactly 1.
        Seconds(PacketOpening::kPopSeconds);
        EXPECT_FALSE(opening->Opening()) << "over: nothing runs until the next showing";
        EXPECT_EQ(Dialog().Txt_Num->color.a, 1);
        EXPECT_FLOAT_EQ(Dialog().Txt_Num->transform().LocalScale().x, 1);
        Clicked(Dialog().Btn_Close);
    }
}
