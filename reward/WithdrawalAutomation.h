#pragma once
// Snapshot sections of the withdrawal screens, for automation scripts and bug reports:
//   "withdrawal"  the screen as the player sees it: balance texts, binding, the tab shown,
//                 the selected option, the withdraw button's look, every option button
//   "records"     the records screen's rows as shown, and the cached list's length
void AddWithdrawalAutomation();
