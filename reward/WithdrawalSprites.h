#pragma once
// The withdrawal screens' sprites, by the resource paths the screens load them under.
// Painted at start-up by WithdrawalArt.
namespace WithdrawalSprites {

inline constexpr const char* kOption = "Image/UI/anniu_zi_0";                // an option, not selected
inline constexpr const char* kOptionSelected = "Image/UI/anniu_zi_1";        // the selected option
inline constexpr const char* kOptionUsedUp = "Image/UI/anniu_zi_2";          // a novice option used up
inline constexpr const char* kWithdrawActive = "Image/UI/anniu_chengse_da";  // withdraw, an option chosen
inline constexpr const char* kWithdrawInactive = "Image/UI/anniu_hui_da";    // withdraw, nothing chosen
// The three marks of a withdrawal record: status 1, status 6, any other status.
inline constexpr const char* kRecordStatus1 = "Image/UI/tixian_zhuangtai_1";
inline constexpr const char* kRecordStatus6 = "Image/UI/tixian_zhuangtai_6";
inline constexpr const char* kRecordStatus2 = "Image/UI/tixian_zhuangtai_2";

// Backgrounds painted at the size they are shown: the balance card, a record row.
inline constexpr const char* kBalanceCard = "Image/UI/tixian_yue_di";
inline constexpr const char* kRecordRow = "Image/UI/tixian_jilu_di";

}  // namespace WithdrawalSprites
