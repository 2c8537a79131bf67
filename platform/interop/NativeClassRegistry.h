#pragma once
// Internal to the interop seam: the desktop registry that JavaClass resolves names in.
#include <memory>
#include <string_view>

#include "platform/interop/NativeClass.h"

namespace platform::interop::detail {

// The class registered under `name` now, or null.
std::shared_ptr<NativeClass> FindNativeClass(std::string_view name);

}  // namespace platform::interop::detail
