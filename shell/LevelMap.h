#pragma once
// The level map's list: a recycling grid of rows (one row object per line in view, plus
// one), five levels to a row, and its opening scroll near the frontier level.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

class UIDynamic;

class LevelMap : public platform::BehaviourOf<LevelMap> {
public:
    static constexpr float kRowHeight = 230;

    platform::Ref<UIDynamic> list;
    int rowCount = 100;

    void OnStart() override;
    void DeclareRefs(platform::RefList& refs) override;

    // Opens the map at the row before the frontier level's (the list settles at the top
    // when that is before the first row).
    void MoveLevelPlaying();
    // The first row in view.
    int FirstVisibleRow() const;
};
