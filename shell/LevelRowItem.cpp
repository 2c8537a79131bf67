/*
 * Fills one recycled map row with its levels and picks which downward link shows. lastRow has to
 * be set before SetRow, which compares against it.
 */
#include "shell/LevelRowItem.h"

void LevelRowItem::DeclareRefs(platform::RefList& refs) {
    for (auto& cell : selectLevel) refs(cell);
    refs(linkLeft);
    refs(linkRight);
}

int LevelRowItem::LevelAt(int row, int k) {
    // Row 0 reads 1 to 5 and row 1 reads 10 down to 6, so 5 and 6 meet at the right end.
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
