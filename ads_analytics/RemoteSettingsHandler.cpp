#include "ads_analytics/RemoteSettingsHandler.h"

#include "platform/interop/RemoteSettings.h"

RemoteSettingsHandler::~RemoteSettingsHandler() {
    Unsubscribe();
}

void RemoteSettingsHandler::OnCreate() {
    remoteSettingsHandler = this;
}

void RemoteSettingsHandler::OnStart() {
    Unsubscribe();
    listenerId_ = platform::interop::RemoteSettings::AddUpdatedListener([this] { Refresh(); });
    Refresh();
}

// The listener calls back into this object: it must go with it, or a later refresh of the
// settings would reach a deleted handler.
void RemoteSettingsHandler::OnDestroy() {
    Unsubscribe();
}

void RemoteSettingsHandler::Refresh() {
    ball_bonus = platform::interop::RemoteSettings::GetInt(kBallBonusKey, 0);
}

void RemoteSettingsHandler::Unsubscribe() {
    if (listenerId_ < 0) return;
    platform::interop::RemoteSettings::RemoveUpdatedListener(listenerId_);
    listenerId_ = -1;
}
