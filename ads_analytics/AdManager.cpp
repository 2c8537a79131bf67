/*
 * Hands the clone map to both object references of the placeholder.
 */
#include "ads_analytics/AdManager.h"

#include "platform/core/CloneMap.h"

void AdManager::Remap(const platform::CloneMap& map) {
    targetAdObject.Remap(map);
    targetButton.Remap(map);
}
