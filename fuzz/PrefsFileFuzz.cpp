// The preferences file, whatever its bytes: the store opens (on a new file if it must),
// and a write that returned is there on the next open, with whatever the old file gave
// that was read the first time.
#include "FuzzSupport.h"
#include "platform/prefs/PreferencesStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto folder = fuzz::FreshFolder();
    const std::string path = (folder / "prefs.db").string();
    fuzz::WriteFile(path, fuzz::Text(data, size));
    platform::PrefMap first;
    {
        platform::PreferencesStore store;
        FUZZ_CHECK(store.Open(path));
        first = store.Entries();
        platform::PreferencesStore::Batch batch(store);
        store.SetInt("b", 7);
        store.SetString("h", "1,2,3");
    }
    platform::PreferencesStore store;
    FUZZ_CHECK(store.Open(path));
    FUZZ_CHECK(store.GetInt("b") == 7);
    FUZZ_CHECK(store.GetString("h") == "1,2,3");
    for (const auto& [key, value] : first)
        if (key != "b" && key != "h") FUZZ_CHECK(store.Entries().count(key) == 1);
    return 0;
}
