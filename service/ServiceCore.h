/*
 * Owns the parts of the service as one object, each built from the context or from parts declared
 * above it.
 */
#pragma once
// The parts of an installed stand-in, built in dependency order.
#include <memory>

#include "service/AnalyticsLog.h"
#include "service/Context.h"
#include "service/LevelRewards.h"
#include "service/LocalPages.h"
#include "service/Offers.h"
#include "service/RemoteSettingsFile.h"
#include "service/Videos.h"
#include "service/Wallet.h"
#include "service/Withdrawals.h"

namespace service {

struct ServiceCore {
    // Members are built top to bottom and destroyed in reverse, so ctx stays first and offers
    // stays below wallet and videos.
    Context ctx;
    Wallet wallet{ctx};
    Videos videos{ctx};
    Offers offers{ctx, wallet, videos};
    LevelRewards level{ctx, wallet};
    Withdrawals withdrawals{ctx, wallet};
    LocalPages pages;
    std::shared_ptr<AnalyticsLog> analytics;
    std::shared_ptr<RemoteSettingsFile> remoteSettings;
};

}  // namespace service
