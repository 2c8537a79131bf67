#pragma once
// The remotely tuned number of bonus balls added whenever a level is set up. One must be
// in a scene before the first level starts; the play scene reads it through
// remoteSettingsHandler.
#include "platform/core/Behaviour.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"

class RemoteSettingsHandler : public platform::BehaviourOf<RemoteSettingsHandler> {
public:
    static constexpr const char* kBallBonusKey = "ball_bonus";

    RemoteSettingsHandler() = default;
    // A copy has not subscribed yet; it does so at its own first frame.
    RemoteSettingsHandler(const RemoteSettingsHandler& other)
        : platform::BehaviourOf<RemoteSettingsHandler>(other), ball_bonus(other.ball_bonus) {}
    ~RemoteSettingsHandler() override;

    inline static platform::Ref<RemoteSettingsHandler> remoteSettingsHandler;
    inline static const platform::GlobalReset remoteSettingsHandlerReset_{
        "RemoteSettingsHandler::remoteSettingsHandler", [] { remoteSettingsHandler = nullptr; }};

    void OnCreate() override;
    // Subscribes to the settings' update notification and refreshes once.
    void OnStart() override;
    void OnDestroy() override;

    // ball_bonus := the remote integer "ball_bonus", 0 when absent.
    void Refresh();

    int ball_bonus = 0;

private:
    void Unsubscribe();

    int listenerId_ = -1;
};
