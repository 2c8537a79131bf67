#pragma once
// One row of the level map: five cells, numbered along a serpentine path (left to right
// on even rows, right to left on odd ones), and the link down to the next row at the end
// where the path turns.
#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "shell/SelectLevel.h"

class LevelRowItem : public platform::BehaviourOf<LevelRowItem> {
public:
    static constexpr int kLevelsPerRow = 5;

    std::array<platform::Ref<SelectLevel>, kLevelsPerRow> selectLevel;
    platform::Ref<platform::GameObject> linkLeft;   // path down at the left end (odd rows)
    platform::Ref<platform::GameObject> linkRight;  // path down at the right end (even rows)
    int lastRow = -1;                               // no link below the last row

    void DeclareRefs(platform::RefList& refs) override;

    // The level the cell at position k (0 = leftmost) of row r shows.
    static int LevelAt(int row, int k);
    // The row callback of the map's list.
    void SetRow(int row);
    int Row() const { return row_; }

private:
    int row_ = -1;
};
