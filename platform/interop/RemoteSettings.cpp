/*
 * Keeps the current backend and the update listeners in one process-wide state, built on first
 * use. Reads go to whichever backend is set at that moment, and swapping it leaves the listener
 * list untouched.
 */
#include "platform/interop/RemoteSettings.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform::interop {
namespace {

struct State {
    std::shared_ptr<RemoteSettingsBackend> backend = std::make_shared<RemoteSettingsBackend>();
    int nextListenerId = 1;
    std::vector<std::pair<int, std::function<void()>>> listeners;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

void SetRemoteSettingsBackend(std::shared_ptr<RemoteSettingsBackend> backend) {
    // The pointer is never left null, which lets GetRemoteSettings dereference it without a check.
    TheState().backend = backend ? std::move(backend) : std::make_shared<RemoteSettingsBackend>();
}

RemoteSettingsBackend& GetRemoteSettings() {
    return *TheState().backend;
}

int RemoteSettings::GetInt(std::string_view key, int fallback) {
    return GetRemoteSettings().GetInt(key, fallback);
}

int RemoteSettings::AddUpdatedListener(std::function<void()> listener) {
    State& s = TheState();
    // Removal does not give an id back, so a stale id cannot drop a later subscriber.
    const int id = s.nextListenerId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void RemoteSettings::RemoveUpdatedListener(int id) {
    std::erase_if(TheState().listeners, [id](const auto& entry) { return entry.first == id; });
}

void RemoteSettings::RaiseUpdated() {
    // Walk a copy: a listener may subscribe or unsubscribe while being called. One removed
    // by an earlier listener is skipped, since its owner may be gone by now.
    const auto listeners = TheState().listeners;
    for (const auto& [id, listener] : listeners) {
        const auto& live = TheState().listeners;
        const bool stillThere =
            std::any_of(live.begin(), live.end(), [id = id](const auto& entry) { return entry.first == id; });
        // The function called belongs to the copy, so a listener that unsubscribes itself does not
        // destroy the callable it is running in. An empty one is skipped, since calling it would
        // throw.
        if (stillThere && listener) listener();
    }
}

}  // namespace platform::interop
