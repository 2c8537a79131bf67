#pragma once
// The analytics package of the phone, as a seam: the game records ad events and named
// design events; a backend decides where they go. Until one is set, a backend that
// drops everything answers, so the game never has to ask whether analytics exist.
// Main thread only.
#include <memory>
#include <optional>
#include <string_view>

namespace platform::interop {

enum class AdAction { Shown, Clicked, FailedToShow, RewardReceived };
enum class AdFormat { RewardedVideo, Interstitial, Banner };

std::string_view ToString(AdAction action);  // "Shown", "Clicked", ...
std::string_view ToString(AdFormat format);  // "RewardedVideo", ...

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;

    virtual void Initialize() {}
    // `adNetwork` names who served the ad; `placement` is the game's own name for where
    // it was shown.
    virtual void AdEvent(AdAction /*action*/, AdFormat /*format*/, std::string_view /*adNetwork*/,
                         std::string_view /*placement*/) {}
    // A named event, with a value when the event carries one.
    virtual void DesignEvent(std::string_view /*eventId*/, std::optional<double> /*value*/) {}
};

// Null puts the do-nothing backend back.
void SetAnalyticsBackend(std::shared_ptr<AnalyticsBackend> backend);
// The current backend. Do not keep the reference across a SetAnalyticsBackend.
AnalyticsBackend& GetAnalytics();

}  // namespace platform::interop
