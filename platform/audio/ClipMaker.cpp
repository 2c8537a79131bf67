#include "platform/audio/ClipMaker.h"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__

ClipMaker::ClipMaker(std::vector<Recipe> recipes) : recipes_(std::move(recipes)), samples_(recipes_.size()) {}

ClipMaker::~ClipMaker() = default;

bool ClipMaker::Made(int i) const {
    auto& self = const_cast<ClipMaker&>(*this);
    const int next = made_.load(std::memory_order_relaxed);
    if (next == i && i < Count()) {
        self.samples_[size_t(i)] = recipes_[size_t(i)]();
        self.made_.store(i + 1, std::memory_order_relaxed);
    }
    return made_.load(std::memory_order_relaxed) > i;
}

std::vector<int16_t> ClipMaker::Take(int i) {
    if (i < 0 || i >= Count()) return {};
    while (made_.load(std::memory_order_relaxed) <= i) Made(made_.load(std::memory_order_relaxed));
    return std::move(samples_[size_t(i)]);
}

#else

ClipMaker::ClipMaker(std::vector<Recipe> recipes)
    : recipes_(std::move(recipes)), samples_(recipes_.size()), worker_([this] { Run(); }) {}

ClipMaker::~ClipMaker() {
    stop_.store(true, std::memory_order_relaxed);
    worker_.join();
}

std::vector<int16_t> ClipMaker::Take(int i) {
    if (i < 0 || i >= Count()) return {};
    if (!Made(i)) {
        std::unique_lock lock(mutex_);
        madeOne_.wait(lock, [&] { return Made(i); });
    }
    return std::move(samples_[size_t(i)]);
}

void ClipMaker::Run() {
#if defined(__linux__)
    // Idle priority: the game's own thread comes first whenever both want the core. When
    // the game waits for a clip it blocks, and this thread gets the core.
    sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
#endif
    for (size_t i = 0; i < recipes_.size() && !stop_.load(std::memory_order_relaxed); ++i) {
        samples_[i] = recipes_[i]();
        {
            // Under the lock, so a waiter between its check and its sleep cannot miss it.
            std::lock_guard lock(mutex_);
            made_.store(int(i) + 1, std::memory_order_release);
        }
        madeOne_.notify_all();
    }
}

#endif

}  // namespace platform
