/*
 * Hands out reward offers as stored records and later pays them into the wallet. RewardConfig
 * refuses while the source is cooling down, capped or pausing. Otherwise it stores a record and
 * returns it as JSON, whose configId the game passes back to Claim. Claim pays at once or starts a
 * video whose callback pays, and both ways end in Pay. Daily counts and cool-downs live in
 * ctx_.data, while running videos and pauses are known to this object alone.
 */
#include "service/Offers.h"

#include <cmath>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "service/GameChannel.h"

namespace service {
namespace {

using platform::Log;

// 604800 seconds. A claim on a purged offer is answered as unknown, no longer as paid or expired,
// and an unpaid offer goes too, even when offerTtlSeconds is 0.
constexpr int64_t kKeepOffersSeconds = 7 * 24 * 3600;
constexpr const char* kCapReached = "今日领取次数已达上限";

// One name, such as "offer.4", keys both the daily count and the cool-down of a source. Pay writes
// under it and RewardConfig reads under it, so both must keep using this function.
std::string CooldownName(int sourceId) {
    return "offer." + std::to_string(sourceId);
}

// The limit itself still counts as in time: with a limit of 600, an offer aged 600 seconds can be
// claimed and one aged 601 cannot.
bool Expired(const OfferRecord& offer, const Context& ctx) {
    return ctx.rules.offerTtlSeconds > 0 && ctx.Now() - offer.createdAt > ctx.rules.offerTtlSeconds;
}

int64_t Amount(const OfferRecord& offer, bool withVideo) {
    if (!withVideo) return offer.value;
    if (offer.videoValue > 0) return offer.videoValue;
    return std::llround(offer.value * offer.doubleValue);
}

}  // namespace

void Offers::Purge() {
    ctx_.data.RemoveOffersCreatedBefore(ctx_.Now() - kKeepOffersSeconds);
}

// Null stands for an unknown source and for a disabled one alike, so callers need a single test.
// The pointer leads into ctx_.rules and is not a copy.
const OfferRule* Offers::RuleOf(int sourceId) const {
    auto found = ctx_.rules.offers.find(sourceId);
    return found == ctx_.rules.offers.end() || !found->second.enabled ? nullptr : &found->second;
}

int Offers::PaidToday(int sourceId) const {
    return ctx_.data.CountOnDay(CooldownName(sourceId), ctx_.Today());
}

// Without an enabled rule there is no cap, so an offer handed out earlier can still be paid.
bool Offers::CapReached(int sourceId) const {
    const OfferRule* rule = RuleOf(sourceId);
    return rule && rule->dailyCap > 0 && PaidToday(sourceId) >= rule->dailyCap;
}

std::string Offers::RewardConfig(int sourceId) {
    const OfferRule* rule = RuleOf(sourceId);
    if (!rule) {
        Log::Debug("service stand-in: reward source " + std::to_string(sourceId) + " gives no offers");
        return "null";
    }
    if (ctx_.CooldownLeft(CooldownName(sourceId), rule->cooldownSeconds) > 0) return "null";
    if (rule->dailyCap > 0 && PaidToday(sourceId) >= rule->dailyCap) return "null";
    // Tested last because it changes state: a request refused by the cool-down or the cap neither
    // begins nor restarts the pause. With an interval of 60, a first request at 1000 gets nothing,
    // one at 1059 gets nothing, and one at 1060 gets an offer and moves the start to 1060.
    if (rule->offerIntervalSeconds > 0) {
        auto [pause, first] = pauseFrom_.try_emplace(sourceId, ctx_.Now());
        if (first || ctx_.Now() - pause->second < rule->offerIntervalSeconds) return "null";
        pause->second = ctx_.Now();
    }

    OfferRecord offer;
    const int64_t serial = ctx_.data.TakeOfferSerial();
    // The time keeps ids apart from those of a state file that was moved aside.
    offer.configId =
        std::to_string(sourceId) + "-" + std::to_string(serial) + "-" + std::to_string(ctx_.Now());
    offer.sourceId = sourceId;
    offer.value = rule->value;
    offer.videoValue = rule->videoValue > 0 ? rule->videoValue : static_cast<int>(Amount(offer, true));
    offer.type = rule->type;
    offer.doubleValue = rule->doubleValue;
    offer.rid = rule->rid;
    offer.closeable = rule->closeable;
    offer.createdAt = ctx_.Now();
    // Stored before the answer goes out, since Claim finds an offer only by looking up its
    // configId.
    ctx_.data.PutOffer(offer);

    nlohmann::ordered_json json;
    json["configId"] = offer.configId;
    json["value"] = offer.value;
    json["videovalue"] = offer.videoValue;
    json["sourceId"] = offer.sourceId;
    json["type"] = offer.type;
    json["rid"] = offer.rid;
    json["closeable"] = offer.closeable;
    json["doublevalue"] = offer.doubleValue;
    return platform::Json::Dump(json);
}

void Offers::Claim(const std::string& configId, bool playVideo) {
    const OfferRecord* offer = ctx_.data.FindOffer(configId);
    if (!offer) {
        Log::Debug("service stand-in: claim of unknown offer \"" + configId + "\"");
        SendToast("红包不存在");
        return;
    }
    // Asked before the expiry, so an old offer that was paid is reported as paid, not as expired.
    if (offer->paid) {
        SendToast("该红包已经领取过了");
        return;
    }
    if (Expired(*offer, ctx_)) {
        SendToast("红包已过期");
        return;
    }
    // Without this a second claim during the video would go on to ask for another video for the
    // same offer.
    if (videoPending_.contains(configId)) {
        SendToast("视频正在播放中");
        return;
    }
    if (CapReached(offer->sourceId)) {
        SendToast(kCapReached);
        return;
    }
    // Type 1 insists on the video and type 2 excludes it; any other type passes both tests.
    if (offer->type == 1 && !playVideo) {
        SendToast("观看视频后才能领取");
        return;
    }
    if (offer->type == 2 && playVideo) {
        SendToast("该红包无需观看视频");
        return;
    }
    if (!playVideo) {
        Pay(configId, false);
        return;
    }
    // The callback takes the id by value and lets Pay look the record up again, because the record
    // may have changed by the time the video ends. It also holds this object, which must outlive
    // the video.
    const VideoStart started = videos_.Play("redpacket:" + configId, [this, configId](bool completed) {
        videoPending_.erase(configId);
        if (completed) {
            Pay(configId, true);
        } else {
            SendToast("视频未看完，未能领取奖励");
        }
    });
    switch (started) {
        case VideoStart::Started:
            // Entered only once Play has returned, so the callback has to run later than that. Run
            // inside Play, its erase would come first and the offer would stay pending.
            videoPending_.insert(configId);
            break;
        case VideoStart::Busy:
            SendToast("视频正在播放中");
            break;
        case VideoStart::CoolingDown:
            SendToast("视频冷却中，请稍后再试");
            break;
    }
}

// Expiry is not asked again here, so an offer claimed in time is paid even when its video runs
// past the limit.
void Offers::Pay(const std::string& configId, bool withVideo) {
    const OfferRecord* found = ctx_.data.FindOffer(configId);
    if (!found || found->paid) return;
    // Asked again: another offer of the same source may have been paid while the video
    // of this one played, and that payment may have used up the day.
    if (CapReached(found->sourceId)) {
        SendToast(kCapReached);
        return;
    }
    OfferRecord offer = *found;
    offer.paid = true;
    const int64_t amount = Amount(offer, withVideo);
    {
        // The block ends the batch before the game hears of the payment, so the messages go out
        // after the record, count, cool-down and wallet have changed.
        ServiceData::Batch batch(ctx_.data);
        ctx_.data.PutOffer(offer);
        ctx_.data.CountUpOnDay(CooldownName(offer.sourceId), ctx_.Today());
        ctx_.data.SetCooldownStart(CooldownName(offer.sourceId), ctx_.Now());
        wallet_.Change(amount);
    }
    nlohmann::ordered_json got;
    got["code"] = 0;
    got["msg"] = "恭喜获得" + std::to_string(amount) + "金豆";
    got["configId"] = offer.configId;
    SendToGame("redpacket_got", got);
    wallet_.Announce(amount);
}

int64_t Offers::CooldownSeconds(int sourceId) const {
    const OfferRule* rule = RuleOf(sourceId);
    if (!rule) return 0;
    const int64_t left = ctx_.CooldownLeft(CooldownName(sourceId), rule->cooldownSeconds);
    return left > 0 ? left : rule->cooldownSeconds;
}

}  // namespace service
