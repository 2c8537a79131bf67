/*
 * Tests the withdrawal record screen from the request it sends on opening to the rows it draws.
 * Opening the panel puts a getWithdrawRecord call in the journal; the test then plays the SDK's
 * part by passing a JSON message to the callback receiver, which updates the static RecordDataList
 * that the screen shows. Because that list outlives a closed panel, the tests also cover reopening
 * and answers that arrive in between. The row widget and the background height are tested on their
 * own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WithdrawalTestKit.h"
#include "platform/core/GlobalState.h"
#include "platform/graphics/Screen.h"
#include "reward/RecordItem.h"
#include "reward/RedpacketWithdrawalRecordUI.h"

using reward_test::WithdrawalFixture;

namespace {

class RecordsScreen : public WithdrawalFixture {
protected:
    // The size is set before the base SetUp so that whatever it builds sees a 1080 x 1920 screen.
    // The global reset also comes first, and TearDown repeats it, to keep state from passing
    // between tests.
    void SetUp() override {
        savedWidth_ = platform::Screen::width;
        savedHeight_ = platform::Screen::height;
        platform::Screen::width = 1080;
        platform::Screen::height = 1920;
        platform::ResetGlobalState();
        WithdrawalFixture::SetUp();
        receiver = platform::GameObject::Create(TQSdkCallback::kObjectName)->AddComponent<TQSdkCallback>();
    }
    void TearDown() override {
        WithdrawalFixture::TearDown();
        platform::ResetGlobalState();
        platform::Screen::width = savedWidth_;
        platform::Screen::height = savedHeight_;
    }

    // The returned pointer must stay usable across Close and a second Open, as the tests read the
    // first one after reopening.
    RedpacketWithdrawalRecordUI* Open() {
        panels->Open(RedpacketWithdrawalRecordUI::NAME);
        return canvas->FindChild(RedpacketWithdrawalRecordUI::NAME)
            ->GetComponent<RedpacketWithdrawalRecordUI>();
    }
    // The data is pasted in unquoted, so it must be complete JSON; jsonData arrives as an object,
    // not as a string.
    void Answer(const std::string& data) {
        receiver->callback("{\"action\":\"withdraw_record\",\"jsonData\":" + data + "}");
    }
    // The amounts of the rows in view, in list order.
    std::vector<std::string> Rows(RedpacketWithdrawalRecordUI& screen) const {
        // Slots in useList may be null and need not be in list order, so the rows are paired with
        // DataIndex and sorted by it.
        std::vector<std::pair<int, std::string>> rows;
        for (const auto& item : screen.content->useList())
            if (item)
                rows.emplace_back(item->DataIndex,
                                  item->gameObject().GetComponent<RecordItem>()->amount->text);
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> amounts;
        for (const auto& row : rows) amounts.push_back(row.second);
        return amounts;
    }
    int Asked() const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), "TQBusiSdk.getWithdrawRecord(0)"));
    }

    TQSdkCallback* receiver = nullptr;

private:
    int savedWidth_ = 0, savedHeight_ = 0;
};

}  // namespace

// Status 1 lights Status_1 and 6 lights Status_6, while the other values tried, 3 and 0, fall to
// Status_2. The space in a date becomes a line break; a date without one is shown as it is.
TEST(RecordItem, ShowsAmountStatusTextTwoLineDateAndExactlyOneMark) {
    platform::Engine engine;
    auto* row = platform::GameObject::Create("Row");
    auto* item = row->AddComponent<RecordItem>();
    item->date = platform::GameObject::Create("Date", row)->AddComponent<platform::Text>();
    item->amount = platform::GameObject::Create("Amount", row)->AddComponent<platform::Text>();
    item->msg = platform::GameObject::Create("Msg", row)->AddComponent<platform::Text>();
    item->Status_1 = platform::GameObject::Create("Status_1", row);
    item->Status_2 = platform::GameObject::Create("Status_2", row);
    item->Status_6 = platform::GameObject::Create("Status_6", row);
    const struct {
        WithdrawRecordData data;
        const char* amount;
        const char* date;
        bool s1, s2, s6;
    } cases[] = {
        {{1, "2024-05-01 10:30:00", 0.3f, 1, "", "审核中"},
         "+0.3元",
         "2024-05-01\n10:30:00",
         true,
         false,
         false},
        {{2, "2024-05-02 08:00:00", 50, 6, "", "已到账"},
         "+50元",
         "2024-05-02\n08:00:00",
         false,
         false,
         true},
        {{3, "2024-05-03", 20, 3, "", "打款失败"}, "+20元", "2024-05-03", false, true, false},
        {{4, "", 1, 0, "", ""}, "+1元", "", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.id);
        // The same row is filled each time, so InitItem must also switch off the mark left by the
        // previous case.
        item->InitItem(c.data);
        EXPECT_EQ(item->amount->text, c.amount);
        EXPECT_EQ(item->msg->text, c.data.info);
        EXPECT_EQ(item->date->text, c.date);
        EXPECT_EQ(item->Status_1->ActiveSelf(), c.s1);
        EXPECT_EQ(item->Status_2->ActiveSelf(), c.s2);
        EXPECT_EQ(item->Status_6->ActiveSelf(), c.s6);
    }
}

// The title bar takes 104: 1920 gives 1816 and 1300 gives 1196, but 1000 would give 896 and is
// raised to 920.
TEST(RecordListBackground, AllBelowTheTitleBarButNeverUnder920) {
    EXPECT_EQ(RedpacketWithdrawalRecordUI::ListBackgroundHeight(1000), 920);
    EXPECT_EQ(RedpacketWithdrawalRecordUI::ListBackgroundHeight(1300), 1196);
    EXPECT_EQ(RedpacketWithdrawalRecordUI::ListBackgroundHeight(1920), 1816);
}

TEST_F(RecordsScreen, OpeningTwiceAsksTwiceAndShowsTheKnownListAtOnce) {
    RedpacketWithdrawalRecordUI* screen = Open();
    EXPECT_EQ(Asked(), 1);
    EXPECT_EQ(screen->RTListBG->sizeDelta.y, 1816);
    EXPECT_TRUE(Rows(*screen).empty());
    EXPECT_TRUE(screen->EmptyTip->ActiveSelf());

    Answer(R"({"code":0,"data":[{"id":2,"date":"2024-05-02 08:00:00","amount":50,"status":1,"info":"审核中"},
                               {"id":1,"date":"2024-05-01 10:30:00","amount":0.3,"status":6,"info":"已到账"}]})");
    EXPECT_EQ(Rows(*screen), (std::vector<std::string>{"+50元", "+0.3元"}));
    EXPECT_FALSE(screen->EmptyTip->ActiveSelf());

    panels->Close(RedpacketWithdrawalRecordUI::NAME);
    Open();
    EXPECT_EQ(Asked(), 2);
    // No second answer has come yet, so these rows come from the stored list.
    EXPECT_EQ(Rows(*screen), (std::vector<std::string>{"+50元", "+0.3元"}));
}

TEST_F(RecordsScreen, AnEmptyOrFailedAnswerKeepsTheListAndAnAnswerWhileClosedIsShownAtTheNextOpen) {
    RedpacketWithdrawalRecordUI* screen = Open();
    Answer(R"({"code":0,"data":[{"id":1,"amount":0.3,"status":1}]})");
    // An empty list, a missing one and a non-zero code all leave the stored record alone, even
    // though the last carries data of its own.
    Answer(R"({"code":0,"data":[]})");
    Answer(R"({"code":0})");
    Answer(R"({"code":5,"msg":"稍后再试","data":[{"id":9,"amount":99,"status":6}]})");
    EXPECT_EQ(Rows(*screen), (std::vector<std::string>{"+0.3元"}));
    ASSERT_EQ(RedpacketWithdrawalRecordUI::RecordDataList.size(), 1u);

    panels->Close(RedpacketWithdrawalRecordUI::NAME);
    // The new answer replaces the list instead of extending it: id 1 was already stored, yet the
    // size becomes 3 and not 4.
    Answer(R"({"code":0,"data":[{"id":3,"amount":20,"status":2},{"id":2,"amount":1,"status":6},
                               {"id":1,"amount":0.3,"status":6}]})");
    EXPECT_EQ(RedpacketWithdrawalRecordUI::RecordDataList.size(), 3u);
    Open();
    EXPECT_EQ(Rows(*screen), (std::vector<std::string>{"+20元", "+1元", "+0.3元"}));
}

TEST_F(RecordsScreen, ALongListKeepsOnlyTheRowsInView) {
    std::string records;
    for (int i = 0; i < 200; ++i)
        records +=
            (i ? "," : "") + std::string("{\"id\":") + std::to_string(i) + ",\"amount\":1,\"status\":6}";
    RedpacketWithdrawalRecordUI* screen = Open();
    Answer("{\"code\":0,\"data\":[" + records + "]}");
    EXPECT_EQ(RedpacketWithdrawalRecordUI::RecordDataList.size(), 200u);
    // The row objects in use number viewCount, not 200, so a longer history does not add rows to
    // the screen.
    EXPECT_EQ(screen->content->useList().size(), static_cast<size_t>(screen->content->viewCount));
}
