/*
 * Holds the current analytics backend in one shared pointer that is never null, and turns ad
 * actions and formats into their names.
 */
#include "platform/interop/Analytics.h"

#include <utility>

namespace platform::interop {
namespace {

std::shared_ptr<AnalyticsBackend>& Current() {
    // Starts with the base class, whose methods do nothing, so events sent before a backend is set
    // are dropped.
    static std::shared_ptr<AnalyticsBackend> current = std::make_shared<AnalyticsBackend>();
    return current;
}

}  // namespace

std::string_view ToString(AdAction action) {
    switch (action) {
        case AdAction::Shown:
            return "Shown";
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::FailedToShow:
            return "FailedToShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    return "Unknown";
}

std::string_view ToString(AdFormat format) {
    switch (format) {
        case AdFormat::RewardedVideo:
            return "RewardedVideo";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Banner:
            return "Banner";
    }
    return "Unknown";
}

void SetAnalyticsBackend(std::shared_ptr<AnalyticsBackend> backend) {
    // The assignment gives up this holder's share of the old backend, which is destroyed here if
    // nobody else holds it.
    Current() = backend ? std::move(backend) : std::make_shared<AnalyticsBackend>();
}

AnalyticsBackend& GetAnalytics() {
    return *Current();
}

}  // namespace platform::interop
