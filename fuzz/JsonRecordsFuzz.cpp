// The service's JSON records, read by field name: whatever the text, a record is read or
// refused, and one that was read writes out and reads back the same.
#include "FuzzSupport.h"
#include "platform/foundation/Json.h"
#include "reward/bridge/AdConfig.h"
#include "reward/bridge/BeansAddData.h"
#include "reward/bridge/CallBackData.h"
#include "reward/bridge/RedPacketReward.h"
#include "reward/bridge/RedpacketGotData.h"
#include "reward/bridge/ToastData.h"
#include "reward/bridge/WithdrawCallBackData.h"
#include "reward/bridge/WithdrawConfigResponse.h"
#include "reward/bridge/WithdrawRecordResponse.h"

namespace {

template <class R>
void ReadBack(const std::string& text) {
    R record;
    if (!platform::Json::Read(text, record).ok) return;
    const std::string written = platform::Json::Write(record);
    R again;
    FUZZ_CHECK(platform::Json::Read(written, again).ok);
    FUZZ_CHECK(platform::Json::Write(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    ReadBack<AdConfig>(text);
    ReadBack<BeansAddData>(text);
    ReadBack<RedPacketReward>(text);
    ReadBack<RedpacketGotData>(text);
    ReadBack<ToastData>(text);
    ReadBack<WithdrawCallBackData>(text);
    ReadBack<WxbindData>(text);
    ReadBack<WithdrawConfigResponse>(text);
    ReadBack<WithdrawRecordResponse>(text);
    return 0;
}
