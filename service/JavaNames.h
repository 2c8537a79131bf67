#pragma once
// The names under which the phone's reward/ad service is reached, and the receiver of
// its answers. The game looks the classes up by these exact texts.

namespace service::names {

inline constexpr const char* kTQSdk = "com.tarvel.android.tqbusi.TQSdk";
inline constexpr const char* kTQAdSdk = "com.tarvel.android.tqbusi.TQAdSdk";
inline constexpr const char* kTQBusiSdk = "com.tarvel.android.tqbusi.TQBusiSdk";
inline constexpr const char* kStorage = "com.tarvel.android.tqbusi.Storage";
inline constexpr const char* kDailyBonusPage = "com.tarvel.android.sdk.DailyBonusActivity";

inline constexpr const char* kReceiverObject = "TQSdkCallback";
inline constexpr const char* kReceiverMethod = "callback";

}  // namespace service::names
