#pragma once
// The service's own pages. The desktop has no page of its own yet, so the stand-in only
// remembers that the daily bonus page was asked for, for an on-screen page to show.
#include <string>

namespace service {

class LocalPages {
public:
    // false for a page the service does not have (one log line).
    bool Start(const std::string& pageName);

    bool DailyBonusOpen() const { return dailyBonusOpen_; }
    int DailyBonusShowCount() const { return dailyBonusShows_; }
    void CloseDailyBonus() { dailyBonusOpen_ = false; }

    // What the daily bonus page's withdraw button does: asks the game to open its
    // withdrawal screen (open_withdraw_page).
    void OpenWithdrawPage();

private:
    bool dailyBonusOpen_ = false;
    int dailyBonusShows_ = 0;
};

}  // namespace service
