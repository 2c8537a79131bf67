/*
 * Tests the withdrawal screen and the small parts it is built from: the money texts, the option
 * button and the diamond item. For the screen, a test sets the balance, the binding and the
 * options that the fake service will report, then opens the panel, which splits the options into a
 * novice and a no-limit tab and selects one. Button presses and raised events then drive it, and
 * the results are read from its fields and from the journal of service calls. Data changed in the
 * fake shows up only once the screen reads it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WithdrawalTestKit.h"
#include "reward/GearItem.h"
#include "reward/MoneyText.h"
#include "reward/RedpacketWithdrawalUI.h"
#include "reward/WithdrawDiamondItem.h"
#include "reward/WithdrawalSprites.h"

using platform::interop::Value;
using reward_test::WithdrawalFixture;

namespace {

// Option types in the service's data. Each has its own tab, and the screen drops an option of
// another type, such as 7.
constexpr int kNovice = 1;
constexpr int kNoLimit = 2;

class WithdrawalScreen : public WithdrawalFixture {
protected:
    RedpacketWithdrawalUI* Open() {
        panels->Open(RedpacketWithdrawalUI::NAME);
        auto* screen = canvas->FindChild(RedpacketWithdrawalUI::NAME)->GetComponent<RedpacketWithdrawalUI>();
        return screen;
    }
    // Skips hidden buttons, so the length of the result is also the number of options on show.
    static std::vector<std::string> Sprites(const std::vector<platform::Ref<GearItem>>& items) {
        std::vector<std::string> sprites;
        for (const auto& item : items)
            if (item && item->gameObject().ActiveSelf()) sprites.push_back(item->BGImage->sprite);
        return sprites;
    }
    // -1 means no selection; the ids used here are positive, so it can't be mistaken for an
    // option.
    static int Selected(const RedpacketWithdrawalUI& screen) {
        return screen._currentWithdrawData ? screen._currentWithdrawData->id : -1;
    }
    int Calls(const std::string& call) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), call));
    }
};

const std::string kOff = WithdrawalSprites::kOption;
const std::string kOn = WithdrawalSprites::kOptionSelected;
const std::string kUsedUp = WithdrawalSprites::kOptionUsedUp;

}  // namespace

// N2 rounds a tie away from zero: 0.125 is exact in binary and gives 0.13, where rounding to even
// would give 0.12. Plain uses no groups, no padding zeros and no exponent, even for 20000000.
TEST(MoneyText, TwoDecimalsWithGroupsAndThePlainForm) {
    const struct {
        double value;
        const char* n2;
    } n2[] = {{12.3456, "12.35"},
              {0, "0.00"},
              {999.994, "999.99"},
              {1000, "1,000.00"},
              {1234567.891, "1,234,567.89"},
              {0.125, "0.13"},
              {-1234.5, "-1,234.50"}};
    for (const auto& c : n2) EXPECT_EQ(MoneyText::N2(c.value), c.n2) << c.value;
    EXPECT_EQ(MoneyText::N2(123456 / 10000.0f), "12.35");
    const struct {
        float value;
        const char* plain;
    } plain[] = {{0.3f, "0.3"}, {50, "50"}, {0.5f, "0.5"}, {1234.5f, "1234.5"}, {20000000, "20000000"}};
    for (const auto& c : plain) EXPECT_EQ(MoneyText::Plain(c.value), c.plain) << c.value;
}

// One button goes through all cases, so InitItem and UpdateBG must overwrite the look left by the
// case before. Being used up outranks being selected: option 6 is the selected id and still gets
// kUsedUp with a black amount. A no-limit option with 0 left does not count as used up.
TEST(GearItemLooks, FlagBackgroundAndAmountColourByOptionAndSelection) {
    platform::Engine engine;
    auto* object = platform::GameObject::Create("Gear");
    auto* flag = platform::GameObject::Create("Flag", object);
    auto* gear = object->AddComponent<GearItem>();
    gear->flagIcon = flag;
    gear->flagTxt = flag->AddComponent<platform::Text>();
    gear->amountTxt = platform::GameObject::Create("Amount", object)->AddComponent<platform::Text>();
    gear->BGImage = object->AddComponent<platform::UiImage>();
    // Must differ from black, or the amount of a used-up option could not be told from a normal
    // one.
    gear->ColorNomal = platform::Color::Rgb(0xe8373e);
    const platform::Color black{0, 0, 0, 1};

    const struct {
        const char* name;
        WithdrawData data;
        int selectedId;
        bool flagShown;
        // The text is set even when the flag is hidden, so the no-limit cases expect 剩余0次 too.
        const char* flagText;
        std::string sprite;
        bool blackAmount;
    } cases[] = {
        {"novice with uses, not selected", {5, 0.3f, kNovice, 2}, -1, true, "剩余2次", kOff, false},
        {"novice with uses, selected", {5, 0.3f, kNovice, 1}, 5, true, "剩余1次", kOn, false},
        {"no-limit, selected", {11, 20, kNoLimit, 0}, 11, false, "剩余0次", kOn, false},
        {"no-limit, another selected", {11, 20, kNoLimit, 0}, 12, false, "剩余0次", kOff, false},
        {"novice used up, back tomorrow", {6, 0.5f, kNovice, 0, 0, 1}, 6, true, "明日再来", kUsedUp, true},
        {"novice used up for good", {7, 1, kNovice, 0, 0, 0}, -1, false, "剩余0次", kUsedUp, true},
        {"an unknown type counts as novice", {8, 1, 3, 0, 0, 0}, 8, false, "剩余0次", kUsedUp, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gear->InitItem(c.data);
        EXPECT_EQ(gear->amountTxt->text, MoneyText::Plain(c.data.balance));
        gear->UpdateBG(c.selectedId);
        EXPECT_EQ(flag->ActiveSelf(), c.flagShown);
        EXPECT_EQ(gear->flagTxt->text, c.flagText);
        EXPECT_EQ(gear->BGImage->sprite, c.sprite);
        const platform::Color colour = gear->amountTxt->color;
        const platform::Color expected = c.blackAmount ? black : gear->ColorNomal;
        EXPECT_TRUE(colour.r == expected.r && colour.g == expected.g && colour.b == expected.b &&
                    colour.a == expected.a);
    }

    std::vector<int> selected;
    gear->Event_Select = [&selected](const WithdrawData& d) { selected.push_back(d.id); };
    // Having 0 left blocks the novice option 7 but not the no-limit option 11, so the callback
    // sees 8 and 11.
    gear->InitItem({7, 1, kNovice, 0});
    gear->OnSelect();  // used up: ignored
    gear->InitItem({8, 1, kNovice, 1});
    gear->OnSelect();
    gear->InitItem({11, 20, kNoLimit, 0});
    gear->OnSelect();
    EXPECT_EQ(selected, (std::vector<int>{8, 11}));
}

TEST_F(WithdrawalScreen, OpensWithTheBalanceBindingAndTheNoviceTabWhileANoviceOptionIsLeft) {
    beans = 123456;
    bound = true;
    // Five options come in and four are kept, two for each tab. Option 1 has no use left, so the
    // search for a novice default passes it and stops at option 2, which is index 1.
    SetOptions({Option(1, 0.3f, kNovice, 0, 0), Option(2, 0.5f, kNovice, 1), Option(11, 20, kNoLimit),
                Option(12, 50, kNoLimit), Option(99, 5, 7)});
    // Switched on first, so that finding it off later proves that opening the screen cleared it.
    PlayerData::Instance().UpdateRedpackedPointState(true);
    RedpacketWithdrawalUI* screen = Open();

    EXPECT_EQ(screen->CoinNum->text, "123456");
    // 123456 / 10000 = 12.3456, shown with two decimals.
    EXPECT_EQ(screen->RmbNum->text, "12.35元");
    EXPECT_FALSE(screen->WxBindBtn->gameObject().ActiveSelf());
    EXPECT_TRUE(screen->WxBindedBtn->gameObject().ActiveSelf());
    EXPECT_TRUE(screen->isnovicePanel);
    EXPECT_TRUE(screen->NovicePanel->ActiveSelf());
    EXPECT_FALSE(screen->NoLimitPanel->ActiveSelf());
    EXPECT_EQ(screen->ImgNovice->sprite, screen->Sprite_Choose);
    EXPECT_EQ(screen->ImgNoLimit->sprite, screen->Sprite_NoChoose);
    EXPECT_EQ(screen->_noviceWithdrawDatas.size(), 2u);
    EXPECT_EQ(screen->_nolimitWithdrawDatas.size(), 2u);  // type 7 is dropped
    // The first novice option with a use left is selected, and the button looks so.
    EXPECT_EQ(Selected(*screen), 2);
    EXPECT_EQ(screen->_noviceDefaultIndex, 1);
    EXPECT_EQ(Sprites(screen->_noviceitems), (std::vector<std::string>{kUsedUp, kOn}));
    EXPECT_EQ(screen->WithdrawImg->sprite, WithdrawalSprites::kWithdrawActive);
    EXPECT_TRUE(screen->FjbeansObj->ActiveSelf());
    EXPECT_FALSE(screen->WithdrawObj->ActiveSelf());
    EXPECT_EQ(screen->Spend->text, "0");
    EXPECT_FALSE(PlayerData::Instance().RedpackedPointState());
    EXPECT_EQ(Calls("TQSdk.onEvent(\"cashPopOpen\")"), 1);

    panels->Close(RedpacketWithdrawalUI::NAME);
    EXPECT_EQ(Calls("TQSdk.onEvent(\"cashPopClose\")"), 1);
}

// With no novice use left, opening goes to the no-limit tab and takes its first option, 11. The
// novice tab can still be reached by its button, and the choice from the other tab must not carry
// over, or withdraw would ask for an option that is not in view.
TEST_F(WithdrawalScreen, AllNoviceOptionsUsedUpOpensTheNoLimitTab) {
    SetOptions({Option(1, 0.3f, kNovice, 0), Option(11, 20, kNoLimit), Option(12, 50, kNoLimit)});
    RedpacketWithdrawalUI* screen = Open();
    EXPECT_FALSE(screen->isnovicePanel);
    EXPECT_TRUE(screen->NoLimitPanel->ActiveSelf());
    EXPECT_EQ(Selected(*screen), 11);
    EXPECT_TRUE(screen->WithdrawObj->ActiveSelf());
    EXPECT_FALSE(screen->FjbeansObj->ActiveSelf());

    // On the novice tab nothing can be selected, not even the no-limit option chosen
    // before, and withdraw asks nothing.
    screen->NoviceBtn->Press();
    EXPECT_TRUE(screen->isnovicePanel);
    EXPECT_EQ(Selected(*screen), -1);
    journal.clear();
    EXPECT_EQ(screen->WithdrawImg->sprite, WithdrawalSprites::kWithdrawInactive);
    screen->WithdrawalBtn->Press();
    // Looks just for a withdraw request, so other calls in the journal would not fail the test.
    for (const std::string& call : journal) EXPECT_EQ(call.find("withdraw("), std::string::npos) << call;
}

// A balance of 50000 would read 5.00元, yet the cleared 0.00元 stays, so without a configuration no
// balance is shown. Both buttons must cope with empty lists and reach nothing in the service.
TEST_F(WithdrawalScreen, NoConfigurationLeavesTheScreenClearedAndWithdrawDoesNothing) {
    beans = 50000;
    service.On("getNewWithdrawConfig", [](const auto&) { return Value(std::string("null")); });
    RedpacketWithdrawalUI* screen = Open();
    EXPECT_EQ(screen->CoinNum->text, "0");
    EXPECT_EQ(screen->RmbNum->text, "0.00元");
    EXPECT_TRUE(screen->WxBindBtn->gameObject().ActiveSelf());
    EXPECT_TRUE(screen->_noviceitems.empty());
    journal.clear();
    screen->WithdrawalBtn->Press();
    screen->NoLimitBtn->Press();
    EXPECT_TRUE(journal.empty());
}

// What is remembered is a position in the list. Index 3 finds option 14 again while four are
// offered; with two it lies past the end, so the screen falls back to index 0, option 11.
TEST_F(WithdrawalScreen, TheRememberedOptionIsSelectedAgainAfterReopeningAndAShrunkListFallsBackSafely) {
    SetOptions({Option(11, 20, kNoLimit), Option(12, 50, kNoLimit), Option(13, 100, kNoLimit),
                Option(14, 200, kNoLimit)});
    RedpacketWithdrawalUI* screen = Open();
    EXPECT_EQ(Selected(*screen), 11);
    screen->_nolimititems[3]->OnSelect();
    EXPECT_EQ(screen->_nolimitDefaultIndex, 3);
    EXPECT_EQ(Sprites(screen->_nolimititems), (std::vector<std::string>{kOff, kOff, kOff, kOn}));
    panels->Close(RedpacketWithdrawalUI::NAME);
    Open();
    EXPECT_EQ(Selected(*screen), 14);

    // The service now offers two: the remembered fourth is gone, the first is taken; the
    // surplus buttons are hidden, not destroyed.
    SetOptions({Option(11, 20, kNoLimit), Option(12, 50, kNoLimit)});
    panels->Close(RedpacketWithdrawalUI::NAME);
    Open();
    EXPECT_EQ(Selected(*screen), 11);
    EXPECT_EQ(screen->_nolimititems.size(), 4u);
    EXPECT_EQ(Sprites(screen->_nolimititems), (std::vector<std::string>{kOn, kOff}));
}

TEST_F(WithdrawalScreen, TheNoviceTabSelectsItsRememberedOptionOnlyWhileItHasUsesLeft) {
    SetOptions({Option(1, 0.3f, kNovice, 1), Option(2, 0.5f, kNovice, 1), Option(3, 1, kNovice, 1)});
    RedpacketWithdrawalUI* screen = Open();
    EXPECT_EQ(Selected(*screen), 1);
    screen->_noviceitems[2]->OnSelect();
    panels->Close(RedpacketWithdrawalUI::NAME);
    Open();
    EXPECT_EQ(Selected(*screen), 3);

    // The list keeps its length, so a range check on the remembered index 2 would not be enough:
    // option 3 is still there but has 0 uses. The screen moves to the first usable option and
    // stores index 0.
    SetOptions({Option(1, 0.3f, kNovice, 1), Option(2, 0.5f, kNovice, 1), Option(3, 1, kNovice, 0, 1)});
    panels->Close(RedpacketWithdrawalUI::NAME);
    Open();
    EXPECT_EQ(Selected(*screen), 1);
    EXPECT_EQ(screen->_noviceDefaultIndex, 0);

    // Tapping the used-up option changes nothing.
    screen->_noviceitems[2]->OnSelect();
    EXPECT_EQ(Selected(*screen), 1);
    EXPECT_EQ(Sprites(screen->_noviceitems), (std::vector<std::string>{kOn, kOff, kUsedUp}));
}

TEST_F(WithdrawalScreen, WithdrawAsksTheServiceAndARefreshingAnswerReloadsTheSameTab) {
    beans = 250000;
    SetOptions({Option(1, 0.3f, kNovice, 1), Option(11, 20, kNoLimit)});
    RedpacketWithdrawalUI* screen = Open();
    journal.clear();
    screen->WithdrawalBtn->Press();
    // The service is asked with the option's id, 1, not with its index, which is 0.
    EXPECT_EQ(Calls("TQBusiSdk.withdraw(1)"), 1);

    // The service's answer without refresh changes nothing; with it, the options and the
    // balance are read again and the novice tab (now used up) has no selection.
    SetOptions({Option(1, 0.3f, kNovice, 0), Option(11, 20, kNoLimit)});
    // The new data is in place before either answer is raised, so the unchanged 250000 after the
    // first shows that nothing was read again.
    beans = 247000;
    TQSdkCallback::OnWithdrawCallBack.Raise({0, "ok", false});
    EXPECT_EQ(screen->CoinNum->text, "250000");
    EXPECT_EQ(Selected(*screen), 1);
    TQSdkCallback::OnWithdrawCallBack.Raise({0, "ok", true});
    EXPECT_EQ(screen->CoinNum->text, "247000");
    // A reload stays on its tab, unlike an opening, which goes to the no-limit tab once the novice
    // options are used up.
    EXPECT_TRUE(screen->isnovicePanel);
    EXPECT_EQ(Selected(*screen), -1);
    EXPECT_EQ(screen->WithdrawImg->sprite, WithdrawalSprites::kWithdrawInactive);
    EXPECT_EQ(Sprites(screen->_noviceitems), (std::vector<std::string>{kUsedUp}));

    // Closed, the screen hears nothing.
    panels->Close(RedpacketWithdrawalUI::NAME);
    // These events are static and outlive the panel, so a listener left behind would call into a
    // closed screen.
    EXPECT_FALSE(TQSdkCallback::OnWithdrawCallBack.HasListeners());
    EXPECT_FALSE(TQSdkCallback::OnWxbindCallBack.HasListeners());
}

TEST_F(WithdrawalScreen, BindingAndBalanceEventsAreReadBackFromTheService) {
    SetOptions({Option(11, 20, kNoLimit)});
    RedpacketWithdrawalUI* screen = Open();
    journal.clear();
    screen->WxBindBtn->Press();
    EXPECT_EQ(Calls("TQBusiSdk.wxBind()"), 1);
    // The press just asks for the binding. The buttons change on the callback, when the state is
    // read again, so bound must be set before the event is raised.
    bound = true;
    TQSdkCallback::OnWxbindCallBack.Raise({0, "绑定成功"});
    EXPECT_TRUE(screen->WxBindedBtn->gameObject().ActiveSelf());
    EXPECT_FALSE(screen->WxBindBtn->gameObject().ActiveSelf());

    beans = 30000;
    // The event carries 99999 while the service says 30000, and 30000 is shown: the event is a
    // signal to read the balance, not its source.
    PlayerData::Instance().UpdateBeansNum({100, 99999});  // the count itself is not shown
    EXPECT_EQ(screen->CoinNum->text, "30000");
    EXPECT_EQ(screen->RmbNum->text, "3.00元");

    // Opening an open screen again keeps one subscription.
    Open();
    // With a second subscription the handlers would run twice for each event.
    EXPECT_EQ(TQSdkCallback::OnWithdrawCallBack.Count(), 1);
    EXPECT_EQ(PlayerData::Instance().OnBeansChange.Count(), 1);
}

// Selecting hands the item's own option to the callback, and the look follows from UpdateBG, which
// is given the selected option: 3 matches the item and gets the selected background, 4 does not.
TEST(WithdrawDiamondItem, ShowsItsDiamondsAndIsSelectedByItsOwnOption) {
    platform::Engine engine;
    auto* object = platform::GameObject::Create("Diamond");
    auto* item = object->AddComponent<WithdrawDiamondItem>();
    item->BGImage = object->AddComponent<platform::UiImage>();
    item->Txt_Num = platform::GameObject::Create("Num", object)->AddComponent<platform::Text>();
    std::vector<int> chosen;
    item->InitItem({3, 120, 50000}, [&chosen](const DiamondConfigData& d) { chosen.push_back(d.id); });
    EXPECT_EQ(item->Txt_Num->text, "120");
    item->OnSelect();
    EXPECT_EQ(chosen, (std::vector<int>{3}));
    item->UpdateBG({3, 120, 50000});
    EXPECT_EQ(item->BGImage->sprite, kOn);
    item->UpdateBG({4, 300, 100000});
    EXPECT_EQ(item->BGImage->sprite, kOff);
}
