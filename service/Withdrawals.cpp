/*
 * Answers the game's withdrawal requests: it lists the options, books a withdrawal, reports the
 * stored records and binds the account. Options and delays come from ctx_.rules, while beans, use
 * counts and records live in ctx_.data, and answers leave through SendToGame. A record keeps only
 * its creation time, and its status is worked out from its age each time the records are sent.
 * Binding takes several calls: Bind starts a countdown, Update runs it down, and FinishBinding
 * stores the result and answers.
 */
#include "service/Withdrawals.h"

#include <cmath>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "service/GameChannel.h"

namespace service {
namespace {

// The statuses of a record over time: under review, then being paid out (for as long
// again), then paid out.
constexpr int kStatusReviewing = 1;
constexpr int kStatusPaying = 2;
constexpr int kStatusPaid = 6;

struct RecordStatus {
    int status;
    const char* info;
};

// With a review time of 60 seconds, an age of 59 is under review, 60 to 119 is being paid and 120
// on is paid. A negative age, as after the clock is set back, reads as under review.
RecordStatus StatusAfter(int64_t seconds, int64_t reviewSeconds) {
    if (seconds < reviewSeconds) return {kStatusReviewing, "审核中"};
    if (seconds < 2 * reviewSeconds) return {kStatusPaying, "打款中"};
    return {kStatusPaid, "提现成功，已到账"};
}

// A yuan amount in whole cents, so that 0.3 goes out as 0.3 and not as the float's
// 0.30000001192092896.
double Yuan(float balance) {
    // Widening alone would keep the float's error. 0.3f times 100 is about 30.000001, which rounds
    // to 30 and divides back to 0.3.
    return std::round(static_cast<double>(balance) * 100.0) / 100.0;
}

}  // namespace

std::string Withdrawals::ConfigJson() const {
    nlohmann::ordered_json options = nlohmann::ordered_json::array();
    for (const WithdrawOptionRule& rule : ctx_.rules.withdrawOptions) {
        const int residue = Residue(rule, ctx_);
        nlohmann::ordered_json option;
        option["id"] = rule.id;
        option["balance"] = Yuan(rule.balance);
        option["type"] = rule.type;
        option["residue"] = residue;
        option["redBeans"] = CostInBeans(rule);
        // A used-up novice option whose uses come back tomorrow.
        option["daysUp"] = rule.type == 1 && rule.daily && residue <= 0 ? 1 : 0;
        options.push_back(option);
    }
    nlohmann::ordered_json diamonds = nlohmann::ordered_json::array();
    for (const DiamondOptionRule& rule : ctx_.rules.diamondOptions) {
        diamonds.push_back(
            {{"id", rule.id}, {"diamonds", rule.diamonds}, {"costRedBeans", rule.costRedBeans}});
    }
    nlohmann::ordered_json config;
    config["withdrawConfigs"] = options;
    config["diamondConfigs"] = diamonds;
    return platform::Json::Dump(config);
}

void Withdrawals::Answer(WithdrawCode code, const std::string& msg, bool refresh) const {
    nlohmann::ordered_json data;
    data["code"] = static_cast<int>(code);
    data["msg"] = msg;
    data["refresh"] = refresh;
    SendToGame("withdraw", data);
}

// The checks run from option to binding to uses to balance, and the first that fails sends its
// answer and returns with nothing changed. An unbound player with too few beans is therefore told
// about the binding.
void Withdrawals::Withdraw(int optionId) {
    const WithdrawOptionRule* option = nullptr;
    for (const WithdrawOptionRule& rule : ctx_.rules.withdrawOptions) {
        // The loop runs on after a match, so of two rules with the same id the later one is used.
        if (rule.id == optionId) option = &rule;
    }
    if (!option || (option->type != 1 && option->type != 2)) {
        Answer(WithdrawCode::UnknownOption, "提现档位不存在", true);
        return;
    }
    if (!IsBound()) {
        Answer(WithdrawCode::NotBound, "请先绑定微信再提现", false);
        return;
    }
    if (!Takeable(*option, ctx_)) {
        Answer(WithdrawCode::UsedUp, option->daily ? "今日次数已用完，明日再来" : "该档位次数已用完", true);
        return;
    }
    // One value serves the balance check, the record, the deduction and the announcement, so they
    // cannot disagree.
    const int64_t cost = CostInBeans(*option);
    if (wallet_.Beans() < cost) {
        Answer(WithdrawCode::NotEnoughBeans, "金豆不足，无法提现", false);
        return;
    }
    {
        // The batch covers the use count, the record and the deduction, and its scope closes
        // before the game is told of the success.
        ServiceData::Batch batch(ctx_.data);
        const std::string uses = UseCountName(*option);
        // Only type 1 options are counted, per day or for good; type 2 passes both lines without a
        // count.
        if (option->type == 1 && option->daily) ctx_.data.CountUpOnDay(uses, ctx_.Today());
        if (option->type == 1 && !option->daily) ctx_.data.CountUpLifetime(uses);
        // Amount and cost are copied into the record, so a later change of the rules leaves old
        // records as they were.
        ctx_.data.AddWithdrawal(
            {ctx_.data.TakeWithdrawalId(), option->id, Yuan(option->balance), cost, ctx_.Now()});
        wallet_.Change(-cost);
    }
    Answer(WithdrawCode::Ok, "提现申请已提交，请耐心等待到账", true);
    wallet_.Announce(-cost);
}

// Records are appended as they are made, so walking backwards gives the newest first. With ids 1
// to 5, a maxId of 4 yields 3, 2, 1, and a maxId of 0 or less yields all five.
void Withdrawals::SendRecords(int maxId) const {
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    const auto& all = ctx_.data.State().withdrawals;
    for (auto record = all.rbegin(); record != all.rend(); ++record) {
        if (maxId > 0 && record->id >= maxId) continue;
        const RecordStatus status =
            StatusAfter(ctx_.Now() - record->createdAt, ctx_.rules.withdrawReviewSeconds);
        nlohmann::ordered_json row;
        row["id"] = record->id;
        row["date"] = LocalDateTime(record->createdAt);
        row["amount"] = record->amount;
        row["status"] = status.status;
        row["msg"] = "";
        row["info"] = status.info;
        records.push_back(row);
    }
    nlohmann::ordered_json data;
    data["code"] = 0;
    data["msg"] = "";
    data["data"] = records;
    SendToGame("withdraw_record", data);
}

void Withdrawals::Bind() {
    if (IsBound()) {
        SendToGame("wxbind", {{"code", 0}, {"msg", "微信已绑定"}});
        return;
    }
    // A repeated request neither restarts the countdown nor gets an answer of its own; the running
    // one answers for both.
    if (bindingLeft_) {
        platform::Log::Debug("service stand-in: a binding is already under way");
        return;
    }
    bindingLeft_ = ctx_.rules.wxbindDelaySeconds;
}

void Withdrawals::Update(double gameSeconds) {
    if (!bindingLeft_) return;
    // A NaN step would turn the countdown into NaN, which never compares as finished. Bad or
    // negative steps are skipped, yet the check below still runs, so a delay of 0 ends at the next
    // Update.
    if (std::isfinite(gameSeconds) && gameSeconds > 0) *bindingLeft_ -= gameSeconds;
    if (*bindingLeft_ <= 0) FinishBinding();
}

void Withdrawals::FinishBinding() {
    // Cleared before either outcome, so Update cannot answer twice and a failed binding can be
    // requested again.
    bindingLeft_.reset();
    if (ctx_.rules.wxbindMode == BindMode::Fail) {
        SendToGame("wxbind", {{"code", 1}, {"msg", "微信绑定失败，请稍后重试"}});
        return;
    }
    // Stored before the answer goes out, so IsBound is already true when the game hears of it.
    ctx_.data.SetWxBound(true);
    SendToGame("wxbind", {{"code", 0}, {"msg", "微信绑定成功"}});
}

}  // namespace service
