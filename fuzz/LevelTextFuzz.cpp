// A level text, as a level file brings it: the two lists, and the saved board texts made
// from them, which must read back as the same lists.
#include <algorithm>
#include <string_view>

#include "FuzzSupport.h"
#include "playfield/GameControll.h"
#include "playfield/PlayBounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    const size_t stop = text.find('.');
    const std::string_view keyText = std::string_view(text).substr(0, stop);
    const std::string_view valueText =
        stop == std::string::npos ? std::string_view() : std::string_view(text).substr(stop + 1);

    int32_t bricks = -1;
    const std::vector<int32_t> keys = GameControll::ParseLevelList(keyText, &bricks);
    std::vector<int32_t> values = GameControll::ParseLevelList(valueText.substr(0, valueText.find('.')));
    FUZZ_CHECK(bricks >= 0 && static_cast<size_t>(bricks) <= keys.size());
    FUZZ_CHECK(GameControll::MaxScoreFor(6, bricks) >= 30);
    if (values.size() < keys.size()) return 0;  // refused by the level set-up

    // A board saved from these lists and read back is the same board.
    for (int32_t& v : values) v = std::clamp(v, -PlayBounds::kMaxPieceValue, PlayBounds::kMaxPieceValue);
    std::string savedKeys, savedValues;
    GameControll::BuildSaveTexts(keys, values, 0, savedKeys, savedValues);
    if (keys.empty()) return 0;
    FUZZ_CHECK(GameControll::CheckSavedBoard(savedKeys, savedValues).empty() ||
               savedKeys.size() > PlayBounds::kMaxLevelTextBytes);
    FUZZ_CHECK(GameControll::ParseLevelList(savedKeys) == keys);
    const std::vector<int32_t> readValues = GameControll::ParseLevelList(savedValues);
    FUZZ_CHECK(std::equal(readValues.begin(), readValues.end(), values.begin()));
    return 0;
}
