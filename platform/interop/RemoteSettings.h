#pragma once
// Remotely tuned settings, as a seam: integers by key, and a notification when a new set
// of values has arrived. The game subscribes here, not on a backend, so a subscription
// outlives a backend being replaced. Until a backend is set, every key reads as its
// default. Main thread only.
#include <functional>
#include <memory>
#include <string_view>

namespace platform::interop {

class RemoteSettingsBackend {
public:
    virtual ~RemoteSettingsBackend() = default;
    // `fallback` when the key is absent or holds no integer.
    virtual int GetInt(std::string_view /*key*/, int fallback) { return fallback; }
};

// Null puts the backend without values back.
void SetRemoteSettingsBackend(std::shared_ptr<RemoteSettingsBackend> backend);
// The current backend. Do not keep the reference across a SetRemoteSettingsBackend.
RemoteSettingsBackend& GetRemoteSettings();

class RemoteSettings {
public:
    // Shorthand for GetRemoteSettings().GetInt.
    static int GetInt(std::string_view key, int fallback);

    // Called after every refresh of the values. Returns an id for RemoveUpdatedListener.
    static int AddUpdatedListener(std::function<void()> listener);
    static void RemoveUpdatedListener(int id);
    // For backends: calls every listener, in the order added. A listener may add or
    // remove listeners: one added is first called by the next notification, one removed
    // is not called again, not even later in this one.
    static void RaiseUpdated();
};

}  // namespace platform::interop
