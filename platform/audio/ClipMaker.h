#pragma once
// Makes clips' samples on one worker thread, one recipe after the other, so that making
// them (synthesis takes a while) does not hold up the frames that come first. The thread
// runs only the recipes: it never sees the device, the game or its objects, and it is
// joined when the maker goes. Linux runs it at idle priority, so on a single core it takes
// only what the frame leaves over.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class ClipMaker {
public:
    using Recipe = std::vector<int16_t> (*)();

    explicit ClipMaker(std::vector<Recipe> recipes);
    // Stops after the recipe in hand and joins: what was not made yet is never made.
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    int Count() const { return int(recipes_.size()); }
#ifdef __EMSCRIPTEN__
    // A page has one thread: asking about the next recipe makes it there and then, so the
    // clips come one a frame, as they are published.
    bool Made(int i) const;
#else
    // Whether recipe i is made; never waits.
    bool Made(int i) const {
        return made_.load(std::memory_order_acquire) > i;
    }
#endif
    // Waits until recipe i is made, then hands its samples over (once: a second take is empty).
    std::vector<int16_t> Take(int i);

private:
    void Run();

    const std::vector<Recipe> recipes_;
    // Slot i is written by the worker only before made_ passes i, and read by the owner
    // only after: the atomic is what hands each slot over.
    std::vector<std::vector<int16_t>> samples_;
    std::atomic<int> made_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable madeOne_;
    std::thread worker_;  // last: starts once everything above exists
};

}  // namespace platform
