#pragma once
// The trigger along the bottom of the board: a square arriving here ends the level, with
// one revive offered per attempt.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"

class CheckGameEndFail : public platform::BehaviourOf<CheckGameEndFail> {
public:
    platform::Ref<platform::GameObject> panelContinue;
    platform::Ref<platform::GameObject> panelEndgame;
    platform::Ref<platform::GameObject> dangreous;
    // True once the revive was used in this attempt; cleared whenever a level starts.
    inline static bool checkWatchedVideos = false;
    inline static const platform::GlobalReset checkWatchedVideosReset_{"CheckGameEndFail::checkWatchedVideos",
                                                                       [] { checkWatchedVideos = false; }};

    void DeclareRefs(platform::RefList& refs) override;
    void OnStart() override;
    void OnTriggerEnter(platform::Collider& other) override;
    platform::Routine ShowEndgame(float time);
};
