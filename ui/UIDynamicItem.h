#pragma once
// Marks an item object of a UIDynamic grid with the data entry it shows.
#include "platform/core/Behaviour.h"

class UIDynamicItem : public platform::BehaviourOf<UIDynamicItem> {
public:
    int DataIndex = -1;  // -1 while the item is idle (parked and switched off)
    int ItemIndex = 0;   // the creation number of the item object, from 0
};
