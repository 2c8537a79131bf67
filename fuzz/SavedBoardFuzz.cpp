// The saved board texts "h" and "i" of the preferences store, split at the first NUL
// byte. A pair the check lets through resumes as two lists of the same length.
#include "FuzzSupport.h"
#include "playfield/GameControll.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    const size_t split = text.find('\0');
    const std::string keys = text.substr(0, split);
    const std::string values = split == std::string::npos ? std::string() : text.substr(split + 1);
    if (!GameControll::CheckSavedBoard(keys, values).empty()) return 0;
    FUZZ_CHECK(GameControll::ParseLevelList(keys).size() == GameControll::ParseLevelList(values).size());
    FUZZ_CHECK(!GameControll::ParseLevelList(keys).empty());
    return 0;
}
