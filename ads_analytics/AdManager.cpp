/*
 * Hands the component's two object references to the platform's reference list.
 */
#include "ads_analytics/AdManager.h"

#include "platform/core/CloneMap.h"

void AdManager::DeclareRefs(platform::RefList& refs) {
    refs(targetAdObject);
    refs(targetButton);
}
