#pragma once
// A clip recipe that does not finish until the test lets it: the one way to hold a clip
// "pending" for as long as a test needs, whatever the worker thread's speed.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace audio_test {

struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
};

inline Gate& TheGate() {
    static Gate gate;
    return gate;
}

// Every test that uses the gate closes it first and opens it before its device goes (the
// device joins its worker, which would otherwise wait for ever).
inline void CloseGate() {
    std::lock_guard lock(TheGate().mutex);
    TheGate().open = false;
}

inline void OpenGate() {
    {
        std::lock_guard lock(TheGate().mutex);
        TheGate().open = true;
    }
    TheGate().opened.notify_all();
}

constexpr size_t kGatedSamples = 4410;  // 0.1 s

inline std::vector<int16_t> GatedClip() {
    std::unique_lock lock(TheGate().mutex);
    TheGate().opened.wait(lock, [] { return TheGate().open; });
    return std::vector<int16_t>(kGatedSamples, 1000);
}

inline std::vector<int16_t> QuarterSecondClip() {
    return std::vector<int16_t>(11025, -1000);
}

}  // namespace audio_test
