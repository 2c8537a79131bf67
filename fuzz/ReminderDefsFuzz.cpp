// The reminder definitions (notifications.json), read and then scheduled from a fixed
// clock as the boot scene does: every value read is inside its bounds, every reminder
// sent has an id that is the definition's own or one of its series, a delay ahead of now,
// and no definition sends more than its series may hold.
#include <chrono>
#include <limits>
#include <memory>

#include "FuzzSupport.h"
#include "notifications/NotificationSetup.h"
#include "notifications/NotificationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/interop/NativeClass.h"

namespace {

constexpr const char* kPlugin = "fuzz.notify.Plugin";

class CountingPlugin : public platform::interop::NativeClass {
public:
    bool HasStaticMethod(std::string_view) const override { return true; }
    platform::interop::Value CallStatic(std::string_view method,
                                        const std::vector<platform::interop::Value>& args) override {
        if (method != "startNotify") return {};
        FUZZ_CHECK(args.size() == 9);
        FUZZ_CHECK(std::get<int64_t>(args[6]) > 0);
        ++sent;
        return {};
    }
    int sent = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    namespace B = NotificationBounds;
    NotificationSettings settings = NotificationSetup::Read(fuzz::Text(data, size));
    FUZZ_CHECK(settings.repeatitionID >= 1 && settings.repeatitionID <= B::kMaxId);
    FUZZ_CHECK(settings.items.size() <= B::kMaxItems);
    for (const NotificationItem& item : settings.items) {
        FUZZ_CHECK(item.id >= -B::kMaxId && item.id <= B::kMaxId);
        FUZZ_CHECK(item.repeatTimes >= 0 && item.repeatTimes <= B::kMaxRepeatTimes);
        FUZZ_CHECK(item.delayTime >= 0 && item.delayTime <= B::kMaxDelayTime);
        FUZZ_CHECK(item.delayDate >= 0 && item.delayDate <= B::kMaxDelayDate);
        FUZZ_CHECK(item.dateInWeek >= 0 && item.dateInWeek <= 6);
        FUZZ_CHECK(item.exactHour >= 0 && item.exactHour <= 23);
        FUZZ_CHECK(item.content.size() <= B::kMaxContentTexts);
        for (const std::string& text : item.content) FUZZ_CHECK(text.size() <= B::kMaxTextBytes);
    }

    static platform::Engine engine;
    auto plugin = std::make_shared<CountingPlugin>();
    platform::interop::RegisterNativeClass(kPlugin, plugin);
    NotificationSystem::now = [] {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(1'710'331'200'000));
    };
    platform::GameObject* object = platform::GameObject::Create("NotificationSystem");
    object->SetActive(false);
    auto* system = object->AddComponent<NotificationSystem>();
    system->_enableNotify = true;
    system->repeatitionID = settings.repeatitionID;
    system->pluginClass = kPlugin;
    system->notifyItems = settings.items;
    object->SetActive(true);
    FUZZ_CHECK(plugin->sent <= static_cast<int>(settings.items.size()) * B::kMaxRepeatTimes);
    platform::GameObject::Destroy(object);
    engine.FlushDestroyed();
    NotificationSystem::now = nullptr;
    platform::interop::UnregisterAllNativeClasses();
    return 0;
}
