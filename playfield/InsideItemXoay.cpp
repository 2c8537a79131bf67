/*
 * Turns its object by frame time: 16 degrees over 0.02 seconds.
 */
#include "playfield/InsideItemXoay.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void InsideItemXoay::OnUpdate() {
    transform().Rotate(kDegreesPerSecond * platform::Time::deltaTime);
}
