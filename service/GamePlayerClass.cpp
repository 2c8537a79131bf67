/*
 * Registers a class with no static methods whose static fields all read as an empty value. Asking
 * for "currentActivity" is expected and stays silent; any other field name gets the same empty
 * answer plus an error line, which makes an unexpected lookup visible in the log.
 */
#include "service/GamePlayerClass.h"

#include <memory>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/interop/NativeClass.h"

namespace service {
namespace {

using platform::interop::Value;

class GamePlayer : public platform::interop::NativeClass {
public:
    bool HasStaticMethod(std::string_view) const override { return false; }
    Value CallStatic(std::string_view, const std::vector<Value>&) override { return {}; }
    Value GetStaticField(std::string_view field) override {
        if (field != "currentActivity")
            platform::Log::Error(std::string(kGamePlayerClass) + " has no static field " +
                                 std::string(field));
        return {};
    }
};

}  // namespace

void RegisterGamePlayerClass() {
    platform::interop::RegisterNativeClass(kGamePlayerClass, std::make_shared<GamePlayer>());
}

void UnregisterGamePlayerClass() {
    platform::interop::UnregisterNativeClass(kGamePlayerClass);
}

}  // namespace service
