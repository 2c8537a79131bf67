// The remote settings file: whatever it holds, a setting reads as an int or its default,
// and the ball bonus the play field takes from it stays within what a volley can hold.
#include "FuzzSupport.h"
#include "playfield/PlayBounds.h"
#include "service/RemoteSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto folder = fuzz::FreshFolder();
    const auto path = folder / "remote_settings.json";
    fuzz::WriteFile(path, fuzz::Text(data, size));
    service::RemoteSettingsFile settings(path.string(), 0);
    settings.Poll();
    const int bonus = settings.GetInt("ball_bonus", 0);
    const int32_t bounded =
        PlayBounds::Bounded(bonus, -PlayBounds::kMaxStartBalls, PlayBounds::kMaxStartBalls, "ball_bonus");
    const int32_t balls = PlayBounds::Bounded(int64_t{60} + bounded, 1, PlayBounds::kMaxBalls, "balls");
    FUZZ_CHECK(balls >= 1 && balls <= PlayBounds::kMaxBalls);
    return 0;
}
