#pragma once
// Kinds of ads the service can serve. The game shows rewarded videos only; the other
// kinds are named so that a build showing them speaks the service's values.
#include <cstdint>

enum class AdType : int32_t { NONE = 0, SPLASH = 1, BANNER = 2, INTERSTITIAL = 3, NATIVE = 4, VIDEO = 5 };
enum class BannerAdType : int32_t { main = 0 };
enum class NativeAdType : int32_t { achievement = 0 };
enum class InterstitialAdType : int32_t { none = 0 };
enum class InterstitialVideoAdType : int32_t { success = 0, failed = 1 };
