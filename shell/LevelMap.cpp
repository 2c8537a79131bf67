/*
 * Sets up the recycling grid behind the level map and scrolls it near the furthest unlocked level.
 * OnStart fills in the grid's layout and row callback, calls Init with the row count, and only
 * then scrolls. Without a list, nothing is set up.
 */
#include "shell/LevelMap.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/prefs/PreferencesStore.h"
#include "playfield/DataString.h"
#include "shell/LevelRowItem.h"
#include "ui/UIDynamic.h"

void LevelMap::DeclareRefs(platform::RefList& refs) {
    refs(list);
}

void LevelMap::OnStart() {
    UIDynamic* grid = list.Get();
    if (!grid) return;
    grid->arrangement = UIDynamic::Arrangement::Vertical;
    grid->maxPerLine = 1;
    grid->cellHeight = kRowHeight;
    grid->hegithSpace = 0;
    // The rows in view, one cut by the bottom edge, and one more ready below.
    const float view = grid->scrollRectTrans() ? grid->scrollRectTrans()->Size().y : 0;
    // A view 1460 high holds 6.35 rows, which rounds up to 7, and the spare makes 8.
    grid->viewCount = static_cast<int>(std::ceil(view / kRowHeight)) + 1;
    // The last row's index is captured here, so a later change to rowCount does not reach the
    // callback.
    grid->UpdateItem = [lastRow = rowCount - 1](platform::GameObject* item, int row) {
        if (auto* levels = item->GetComponent<LevelRowItem>()) {
            levels->lastRow = lastRow;
            levels->SetRow(row);
        }
    };
    grid->Init(rowCount);
    MoveLevelPlaying();
}

void LevelMap::MoveLevelPlaying() {
    UIDynamic* grid = list.Get();
    if (!grid || !grid->scrollRect) return;
    const int unlocked = platform::Prefs().GetInt(DataString::levelUnlock);
    // The division is between integers: level 23 gives 4 - 1 = 3, an offset of 690.
    grid->scrollRect->SetScrollOffset(kRowHeight *
                                      static_cast<float>(unlocked / LevelRowItem::kLevelsPerRow - 1));
}

int LevelMap::FirstVisibleRow() const {
    const UIDynamic* grid = list.Get();
    return grid ? grid->GetCurScrollPerLineIndex() : -1;
}
