/*
 * Registers the message's text reference, and does nothing more.
 */
#include "shell/HintUI_Item.h"

void HintUI_Item::DeclareRefs(platform::RefList& refs) {
    refs(Txt_Content);
}
