/*
 * Tests the six-box reward screen, from the deal of its contents to the payment. The plain test
 * calls DealBoxContents with fixed seeds; the fixture's tests boot the game, open BoxUI and drive
 * it with clicks, raised video callbacks and Seconds(), which moves time on. Boxes are numbered
 * 0-5, three to a row; contents 0-2 are props and 3 is the red packet. Calls to the service are
 * counted in the journal, which a test clears before it counts afresh.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RewardScreensTestKit.h"
#include "ads_analytics/GameADManager.h"
#include "shell/services/PlayerData.h"

using reward_screens_test::RewardScreens;

namespace {

// Starts each test with the screen already open and freshly dealt. The helpers are static and read
// the live singletons, so they must be called after SetUp has booted the game.
class TreasureBox : public RewardScreens {
protected:
    void SetUp() override {
        RewardScreens::SetUp();
        Boot();
        UIManager::Instance()->Open(BoxUI::NAME);
        ASSERT_TRUE(Box().gameObject().ActiveSelf());
    }

    // The props the player owns: fire, extra balls, bombs.
    static std::vector<int> Props() {
        // The order matters: prop number 0 is counted at place 0, 1 at place 1 and 2 at place 2,
        // which lets the tests turn a dealt number straight into an index.
        PlayerData& p = PlayerData::Instance();
        return {p.mFireBallNum(), p.mIncreaseBallNum(), p.mBombBallNum()};
    }
    static void VideoWatched(const std::string& scene) {
        GameADManager::eventAwardVideoCallBack.Raise(scene);
    }
    // The box of the row holding the red packet.
    static BoxUI_BoxItem& RedPacketOf(int row) {
        // Row 0 covers boxes 0-2 and row 1 covers boxes 3-5.
        for (int k = row * 3; k < row * 3 + 3; ++k)
            if (Box()._proptype[k] == static_cast<int>(PropType::Redpacket)) return *Box()._items[k];
        ADD_FAILURE() << "no red packet in row " << row;
        // A reference must be returned even when the search fails; ADD_FAILURE has already marked
        // the test as failed without stopping it.
        return *Box()._items[0];
    }
};

}  // namespace

// Every deal: one red packet in each row (0-2 and 3-5), and each row's two props differ.
TEST(BoxDealing, EachRowHoldsOneRedPacketAndTwoDifferentProps) {
    std::set<std::vector<int32_t>> seenRows[2];
    std::set<int> packetPlaces;
    // Fixed seeds make the run repeatable, and 500 deals leave ample room for the 18 possible rows
    // to turn up.
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        platform::Random random(seed);
        const std::vector<int32_t> deal = DealBoxContents(random);
        ASSERT_EQ(deal.size(), 6u);
        for (int row = 0; row < 2; ++row) {
            std::set<int32_t> props;
            int packets = 0;
            for (int k = row * 3; k < row * 3 + 3; ++k) {
                if (deal[k] == 3) {
                    ++packets;
                    packetPlaces.insert(k);
                } else {
                    ASSERT_GE(deal[k], 0);
                    ASSERT_LE(deal[k], 2);
                    props.insert(deal[k]);
                }
            }
            ASSERT_EQ(packets, 1) << "seed " << seed;
            // A set drops duplicates, so a row dealt the same prop twice would give size 1 here.
            ASSERT_EQ(props.size(), 2u) << "seed " << seed;
        }
        seenRows[0].insert({deal.begin(), deal.begin() + 3});
        seenRows[1].insert({deal.begin() + 3, deal.end()});
    }
    EXPECT_EQ(packetPlaces.size(), 6u) << "the packet can stand anywhere in its row";
    // Per row: 3 places of the packet × 3 props left out × 2 orders of the other two.
    EXPECT_EQ(seenRows[0].size(), 18u) << "every row comes out";
    EXPECT_EQ(seenRows[1].size(), 18u);
}

TEST_F(TreasureBox, EachBoxVideoOpensTheNextRowAndPropsAreCreditedTwoSecondsLater) {
    EXPECT_EQ(Box().index, 0);
    EXPECT_EQ(Box().openBoxBtnImg->sprite, Box().canClickSpr);
    Clicked(
        platform::Ref<platform::Button>(Box().openBoxBtnImg->gameObject().GetComponent<platform::Button>()));
    ASSERT_EQ(Count("TQAdSdk.showAd"), 1);
    EXPECT_NE(journal.back().find("redpacketbox"), std::string::npos) << journal.back();

    VideoWatched("1001");
    EXPECT_EQ(Box().index, 0) << "another screen's video opens no box";

    // Taken before any row opens, then raised row by row, so the second pass still checks the
    // first row's credits too.
    std::vector<int> expected = Props();
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        VideoWatched("redpacketbox");
        // The index counts opened boxes in whole rows: 3 after the first video, 6 after the
        // second.
        EXPECT_EQ(Box().index, 3 * (row + 1));
        for (int k = row * 3; k < row * 3 + 3; ++k) {
            const int prop = Box()._proptype[k];
            if (prop != 3) ++expected[prop == 0 ? 0 : prop == 1 ? 1 : 2];
        }
        // 1.9 s stops just short of the two-second mark, and the 0.2 s below carries the clock to
        // 2.1 s, just past it.
        Seconds(1.9);
        EXPECT_FALSE(Box()._items[row * 3]->Opened());
        EXPECT_NE(Props(), expected) << "not before two seconds";
        Seconds(0.2);
        EXPECT_TRUE(Box()._items[row * 3]->Opened());
        EXPECT_EQ(Props(), expected) << "each prop once";
        // Three more seconds would reveal a credit that repeats.
        Seconds(3);
        EXPECT_EQ(Props(), expected);
    }
    EXPECT_EQ(Box().openBoxBtnImg->sprite, Box().noCanClickSpr);
    journal.clear();
    Box().WatchAD();
    EXPECT_EQ(Count("TQAdSdk.showAd"), 0) << "nothing left to open";
    VideoWatched("redpacketbox");
    EXPECT_EQ(Box().index, 6);
}

TEST_F(TreasureBox, TheRedPacketIsClaimedThroughTheDialogAndThenGreyed) {
    // Offers must be ready before the packet is clicked, since the click asks the service for one.
    // The first is called "offer-1", the id paid below.
    FreshOffers();
    VideoWatched("redpacketbox");
    Seconds(2.1);
    BoxUI_BoxItem& packet = RedPacketOf(0);
    ASSERT_TRUE(packet.Btn_Item->gameObject().ActiveInHierarchy());
    Clicked(packet.Btn_Item);
    EXPECT_EQ(Count("TQBusiSdk.getRedPacketRewardConfig(2)"), 1);
    ASSERT_TRUE(DialogOpen());
    Clicked(Dialog().Btn_NormalGet2);
    EXPECT_FALSE(packet.isOpen) << "paid only when the service says so";
    Paid("offer-1");
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(packet.isOpen);
    EXPECT_TRUE(packet.AwardItem->Txt_GotHongbao->gameObject().ActiveSelf());
    EXPECT_LT(packet.AwardItem->Img_Hongbao->color.r, 1) << "greyed";

    journal.clear();
    Clicked(packet.Btn_Item);
    EXPECT_EQ(Count("TQBusiSdk.getRedPacketRewardConfig"), 0) << "a paid packet does nothing";
    for (int k = 0; k < 3; ++k) {
        BoxUI_BoxItem& box = *Box()._items[k];
        // Compared by address, because the packet's place in the row changes with the deal.
        if (&box != &packet) box.ClickItem();
    }
    EXPECT_EQ(Count("TQBusiSdk.getRedPacketRewardConfig"), 0) << "a prop box does nothing";
}

TEST_F(TreasureBox, NoBoxOfferLeavesThePacketClaimable) {
    // No offer has been set up yet, so the first click finds nothing to show and must not use up
    // the packet.
    VideoWatched("redpacketbox");
    Seconds(2.1);
    BoxUI_BoxItem& packet = RedPacketOf(0);
    Clicked(packet.Btn_Item);
    EXPECT_FALSE(DialogOpen());
    FreshOffers();
    Clicked(packet.Btn_Item);
    EXPECT_TRUE(DialogOpen());
}

TEST_F(TreasureBox, ClosingAndOpeningAgainDealsAFreshSet) {
    VideoWatched("redpacketbox");
    Seconds(0.5);
    Box().Close();
    EXPECT_FALSE(Box().gameObject().ActiveSelf());
    // Read after Close, so a credit made by closing itself would be counted twice in the
    // expectation and fail the test. The dealt numbers must also be read before Open, which deals
    // new ones.
    std::vector<int> expected = Props();
    for (int k = 0; k < 3; ++k) {
        const int prop = Box()._proptype[k];
        if (prop != 3) ++expected[prop == 0 ? 0 : prop == 1 ? 1 : 2];
    }
    UIManager::Instance()->Open(BoxUI::NAME);
    EXPECT_EQ(Box().index, 0);
    for (const auto& item : Box()._items) EXPECT_TRUE(item->BaoxiangObj->ActiveSelf());
    EXPECT_EQ(Props(), expected) << "the row's video was watched: its props are credited at the new deal";
    // With the 0.5 s before closing this passes the old two-second mark, so a delayed credit left
    // over from the first deal would show up here.
    Seconds(2.5);
    EXPECT_EQ(Props(), expected) << "and only once";
}
