/*
 * Refills one recycled row object for whatever row number it is given, setting both links each
 * time so nothing remains from its earlier row.
 */
#include "shell/LevelRowItem.h"

void LevelRowItem::Remap(const platform::CloneMap& map) {
    for (auto& cell : selectLevel) cell.Remap(map);
    linkLeft.Remap(map);
    linkRight.Remap(map);
}

int LevelRowItem::LevelAt(int row, int k) {
    // Row 0 reads 1 to 5; row 1 starts at 5 + 5 - 0 = 10 and falls to 6.
    return row % 2 == 0 ? kLevelsPerRow * row + 1 + k : kLevelsPerRow * row + kLevelsPerRow - k;
}

void LevelRowItem::SetRow(int row) {
    row_ = row;
    for (int k = 0; k < kLevelsPerRow; ++k)
        if (SelectLevel* cell = selectLevel[static_cast<size_t>(k)].Get()) cell->SetData(LevelAt(row, k));
    const bool linked = row != lastRow;
    if (linkRight) linkRight->SetActive(linked && row % 2 == 0);
    if (linkLeft) linkLeft->SetActive(linked && row % 2 == 1);
}
