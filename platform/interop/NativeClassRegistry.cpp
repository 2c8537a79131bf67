#include "platform/interop/NativeClassRegistry.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/interop/NativeClass.h"

namespace platform::interop {
namespace {

struct Registry {
    std::mutex mutex;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<NativeClass>, std::less<>> classes;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void NativeMethodTable::Add(std::string method, Method function) {
    // Adding a name again replaces its function.
    methods_[std::move(method)] = std::move(function);
}

bool NativeMethodTable::HasStaticMethod(std::string_view method) const {
    return methods_.find(method) != methods_.end();
}

Value NativeMethodTable::CallStatic(std::string_view method, const std::vector<Value>& args) {
    auto found = methods_.find(method);
    // An empty function would throw when called, so it answers with nothing, like an unknown name.
    if (found == methods_.end() || !found->second) return {};
    return found->second(args);
}

void RegisterNativeClass(std::string name, std::shared_ptr<NativeClass> nativeClass) {
    Registry& r = TheRegistry();
    std::shared_ptr<NativeClass> replaced;  // released after the lock, in case its destructor registers
    std::lock_guard lock(r.mutex);
    // A null class still takes the slot, and lookups then read it as missing.
    auto& slot = r.classes[std::move(name)];
    replaced = std::exchange(slot, std::move(nativeClass));
}

void UnregisterNativeClass(std::string_view name) {
    Registry& r = TheRegistry();
    // Outlives the inner block, so the class's destructor runs unlocked and may use the registry
    // itself.
    std::shared_ptr<NativeClass> removed;
    {
        std::lock_guard lock(r.mutex);
        auto found = r.classes.find(name);
        if (found == r.classes.end()) return;
        removed = std::move(found->second);
        r.classes.erase(found);
    }
}

void UnregisterAllNativeClasses() {
    Registry& r = TheRegistry();
    std::map<std::string, std::shared_ptr<NativeClass>, std::less<>> removed;
    {
        std::lock_guard lock(r.mutex);
        removed.swap(r.classes);
    }
}

namespace detail {

std::shared_ptr<NativeClass> FindNativeClass(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto found = r.classes.find(name);
    // The returned copy shares ownership, so a class unregistered during a call lives until the
    // caller lets go.
    return found == r.classes.end() ? nullptr : found->second;
}

}  // namespace detail
}  // namespace platform::interop
