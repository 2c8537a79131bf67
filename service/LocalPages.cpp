/*
 * Opening the known page only sets a flag and raises a counter; an unknown name changes neither.
 * The withdraw request travels to the game as a message through SendToGame.
 */
#include "service/LocalPages.h"

#include "platform/foundation/Log.h"
#include "service/GameChannel.h"
#include "service/JavaNames.h"

namespace service {

bool LocalPages::Start(const std::string& pageName) {
    if (pageName != names::kDailyBonusPage) {
        platform::Log::Error("service stand-in: no local page \"" + pageName + "\"");
        return false;
    }
    dailyBonusOpen_ = true;
    ++dailyBonusShows_;
    return true;
}

void LocalPages::OpenWithdrawPage() {
    SendToGame("open_withdraw_page", {{"from", "daily_bonus"}});
}

}  // namespace service
