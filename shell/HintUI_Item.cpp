/*
 * Passes the clone map on to the item's one reference.
 */
#include "shell/HintUI_Item.h"

void HintUI_Item::Remap(const platform::CloneMap& map) {
    Txt_Content.Remap(map);
}
