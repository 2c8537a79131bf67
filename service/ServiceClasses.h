#pragma once
// The Java classes of the reward/ad service, registered with the interop seam under
// their Java names and answering every method the game calls, with the argument and
// result types of the Java methods. Arguments of other types are refused with one log
// line, as a Java signature would refuse them.
#include "service/ServiceCore.h"

namespace service {

void RegisterServiceClasses(ServiceCore& core);
void UnregisterServiceClasses();

}  // namespace service
