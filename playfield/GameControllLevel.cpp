// Level data and board layout: the level texts, the two entry lists, the 81 board
// positions, placing an entry's piece from its pool, and the level's maximum score.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/prefs/PreferencesStore.h"
#include "playfield/BoardMeasures.h"
#include "playfield/DataString.h"
#include "playfield/GameControll.h"
#include "playfield/Item.h"
#include "playfield/ItemLaser.h"
#include "playfield/ItemPlusBall.h"
#include "playfield/ItemXoay.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/PieceCodes.h"
#include "playfield/PlayBounds.h"
#include "playfield/SquareRedpacketItem.h"
#include "reward/bridge/RedpacketSDKManager.h"

using platform::GameObject;
using platform::Log;
using platform::Vec2;

namespace {

// Upper limit on how many entries SpawnItemFirst places; entries past it stay in the lists without
// a cell.
constexpr int32_t kBoardCells = BoardMeasures::kCells;

// A fixed ASCII set, so the answer does not depend on the locale. It includes the carriage return,
// which lets ReadInt accept lines that end in CR LF.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A signed 32-bit decimal integer, blanks around it allowed; nothing else.
std::optional<int32_t> ReadInt(std::string_view token) {
    token = Trim(token);
    bool negative = false;
    if (!token.empty() && (token.front() == '-' || token.front() == '+')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    // Blank text and a lone sign end here, so an empty token between two commas is no number
    // rather than a zero.
    if (token.empty()) return std::nullopt;
    int64_t n = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
        // One more than the int32 maximum is let through, because -2147483648 reads as 2147483648
        // until the sign is applied. Testing inside the loop also keeps n from overflowing on a
        // long run of digits.
        if (n > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) n = -n;
    // Turns down a positive 2147483648, which the bound in the loop let pass.
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(n);
}

// Yields one part more than there are separators: "1,,2" gives "1", "" and "2", and empty text
// gives one empty part. The parts are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (true) {
        size_t at = text.find(separator, begin);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(begin));
            return parts;
        }
        parts.push_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
}

// The reward service decides where reward squares may appear; without it, nowhere.
bool RedBoxAllowed(int32_t level) {
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    if (!bridge) {
        Log::Debug("GameControll: no reward bridge; reward squares are not placed");
        return false;
    }
    return bridge->hasRedBox(level);
}

}  // namespace

// ---- Rules ----

std::vector<int32_t> GameControll::ParseLevelList(std::string_view text, int32_t* nonZero) {
    std::vector<std::string_view> tokens = Split(text, ',');
    std::vector<int32_t> list;
    list.reserve(tokens.size());
    if (nonZero) *nonZero = 0;
    // Read from the end, so "5,0,7" becomes {7, 0, 5} and the last token is entry 0, which
    // SpawnItemFirst puts in cell 0. Keys and values are reversed alike, which keeps the pairs
    // together.
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        std::optional<int32_t> k = ReadInt(*it);
        // A skipped token leaves no gap: the entries read after it move down one index.
        // CheckSavedBoard therefore turns down a save that holds such a token.
        if (!k) continue;
        // Any non-zero code counts, not just the codes 1 to 10 that LoadDataMap takes as
        // breakable. CalculateMaxScore works from this total.
        if (nonZero && *k != 0) ++*nonZero;
        list.push_back(*k);
    }
    return list;
}

// Line i, counted from 0, holds the starting balls of level i + 1. At the first line that is no
// number it returns false and leaves the earlier lines in out. Empty text counts as one empty line
// and fails too.
bool GameControll::ParseStartBalls(std::string_view text, std::vector<int32_t>& out) {
    out.clear();
    std::vector<std::string_view> lines = Split(text, '\n');
    // A text that ends with a line feed has nothing after it: that is no line.
    if (lines.size() > 1 && Trim(lines.back()).empty()) lines.pop_back();
    for (size_t i = 0; i < lines.size(); ++i) {
        std::optional<int32_t> balls = ReadInt(lines[i]);
        if (!balls) {
            Log::Error("ball_starting line " + std::to_string(i + 1) + " is not a number; levels from " +
                       std::to_string(i + 1) + " on cannot be set up");
            return false;
        }
        // Far more balls than a volley can hold would overflow the counters of the volley.
        out.push_back(*balls > PlayBounds::kMaxStartBalls
                          ? PlayBounds::Bounded(*balls, *balls, PlayBounds::kMaxStartBalls,
                                                "ball_starting line " + std::to_string(i + 1))
                          : *balls);
    }
    return true;
}

// Levels 1 to 5 have fixed maxima and ignore bricks. Later, 20 bricks give n = 12 and 5 * 12 * 13
// = 780, while 21 give x = 12.5, n = 13 and 910.
int32_t GameControll::MaxScoreFor(int32_t level, int32_t bricks) {
    static constexpr int32_t kFirstLevels[] = {30, 60, 270, 550, 780};
    if (level < 1) return 0;
    if (level <= 5) return kFirstLevels[level - 1];
    const float x = static_cast<float>(bricks) * 0.5f + 2;
    const int64_t n = static_cast<int64_t>(std::ceil(x));
    const int64_t sum = 5 * n * (n + 1);  // 10 + 20 + ... + 10n
    // The 64-bit sum is cut to the int32 maximum before narrowing, which could otherwise turn a
    // huge one negative.
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

int32_t GameControll::SecondStarScore(int32_t max) {
    return static_cast<int32_t>(static_cast<float>(max) * 0.7f);
}

// Fills the bar in a straight line between neighbouring marks. With max 60 the marks are 10, 42
// and 60; a score of 26 is 16 / 32 of the way from the first to the second, so the bar stands
// halfway between kStarMarkAt[0] and kStarMarkAt[1].
float GameControll::StarBarFill(int32_t score, int32_t max) {
    if (score <= 0) return 0;
    constexpr int32_t kFirstStarScore = 10;
    // Raising the later marks to at least 10 keeps them from falling below the first when max is
    // tiny or zero.
    const int32_t marks[3] = {kFirstStarScore, std::max(kFirstStarScore, SecondStarScore(max)),
                              std::max(kFirstStarScore, max)};
    // With max at zero or below all three marks are 10, and reaching them fills the bar just to
    // the first star.
    if (score >= marks[2]) return max > 0 ? 1.0f : kStarMarkAt[0];
    float from = 0, fromScore = 0;
    for (int i = 0; i < 3; ++i) {
        if (score < marks[i]) {
            const float span = static_cast<float>(marks[i]) - fromScore;
            const float t = span > 0 ? (static_cast<float>(score) - fromScore) / span : 1.0f;
            return from + (kStarMarkAt[i] - from) * t;
        }
        from = kStarMarkAt[i];
        fromScore = static_cast<float>(marks[i]);
    }
    return 1.0f;
}

// ---- Loading ----

void GameControll::LoadDataMap() {
    const std::string name = "mapdata" + std::to_string(levelPlaying);
    std::optional<std::string> text = platform::Resources::LoadText(name);
    // Texts and ready flag are reset before anything can fail, so a failed load does not leave
    // those of the previous level behind.
    valueData.assign(2, std::string());
    levelReady_ = false;
    if (!text) {
        Log::Error("Level " + std::to_string(levelPlaying) + " cannot be set up: " + name + " is missing");
        keys.clear();
        values.clear();
        return;
    }
    if (text->size() > PlayBounds::kMaxLevelTextBytes) {
        Log::Error("Level " + std::to_string(levelPlaying) + " cannot be set up: " + name + " is " +
                   std::to_string(text->size()) + " bytes, more than a level can be");
        keys.clear();
        values.clear();
        return;
    }
    // Keys stand before the first full stop and values between it and the next; text after a
    // second full stop is ignored.
    std::vector<std::string_view> parts = Split(*text, '.');
    if (parts.size() < 2) {
        Log::Error("Level " + std::to_string(levelPlaying) + " cannot be set up: " + name +
                   " has no value list (no full stop)");
        keys.clear();
        values.clear();
        return;
    }
    // The parts are views into the local text, so they are copied into strings that outlast this
    // call.
    valueData[0] = std::string(parts[0]);
    valueData[1] = std::string(parts[1]);
    levelReady_ = ParseValueData();
    // A level with nothing to break would be won before the first volley.
    if (levelReady_ && std::none_of(keys.begin(), keys.end(), [](int32_t k) { return k >= 1 && k <= 10; })) {
        Log::Error("Level " + std::to_string(levelPlaying) + " cannot be set up: " + name +
                   " holds no square to break");
        keys.clear();
        values.clear();
        totalBricks = 0;
        levelReady_ = false;
    }
}

// A resumed board is parsed like a fresh one. LoadGame has had the texts checked by then and has
// set levelPlaying, which the parser's messages name.
void GameControll::LoadDataMapPlaying() {
    valueData.assign(2, std::string());
    valueData[0] = platform::Prefs().GetString(DataString::key);
    valueData[1] = platform::Prefs().GetString(DataString::value);
    levelReady_ = ParseValueData();
}

// Returns an empty string for a usable board, otherwise the damage in words for the log. It
// changes no member, so a save can be judged before any of it is loaded.
std::string GameControll::CheckSavedBoard(std::string_view keyText, std::string_view valueText) {
    // The texts were written by SaveGame, so every token is an integer and both lists are
    // equally long; anything else means the store was damaged, and a board rebuilt from it
    // would put pieces in the wrong cells.
    const auto count = [](std::string_view text, const char* name, size_t& n) -> std::string {
        n = 0;
        if (Trim(text).empty()) return std::string("the ") + name + " text is empty";
        for (std::string_view token : Split(text, ',')) {
            if (!ReadInt(token)) {
                std::string shown(Trim(token).substr(0, 16));
                return std::string("the ") + name + " text holds \"" + shown + "\", which is not a number";
            }
            ++n;
        }
        return {};
    };
    // Tested before the texts are split, so oversized ones cost no work on their tokens.
    if (keyText.size() > PlayBounds::kMaxLevelTextBytes || valueText.size() > PlayBounds::kMaxLevelTextBytes)
        return "the board texts are larger than a level can be";
    size_t nKeys = 0, nValues = 0;
    std::string damage = count(keyText, "key", nKeys);
    if (damage.empty()) damage = count(valueText, "value", nValues);
    if (!damage.empty()) return damage;
    if (nKeys != nValues) return std::to_string(nKeys) + " keys but " + std::to_string(nValues) + " values";
    return {};
}

// Surplus values are allowed. As both lists are reversed, pairs line up from the end of the texts:
// keys "1,1" with values "9,4,6" take 6 and 4, and the 9 is left over.
bool GameControll::ParseValueData() {
    GetDataKeys();
    GetDataValues();
    if (values.size() < keys.size()) {
        Log::Error("Level " + std::to_string(levelPlaying) +
                   " cannot be set up: " + std::to_string(keys.size()) + " keys but only " +
                   std::to_string(values.size()) + " values");
        keys.clear();
        values.clear();
        totalBricks = 0;
        return false;
    }
    return true;
}

void GameControll::GetDataKeys() {
    keys = ParseLevelList(valueData.empty() ? std::string_view() : valueData[0], &totalBricks);
}

void GameControll::GetDataValues() {
    values = ParseLevelList(valueData.size() < 2 ? std::string_view() : valueData[1]);
    // A number no piece could be meant to have; a doubled square and the hits on a piece
    // would overflow beyond it.
    int32_t bounded = 0;
    // Values are cut in place and keep their index, so the pairing with the keys holds.
    for (int32_t& v : values) {
        if (v >= -PlayBounds::kMaxPieceValue && v <= PlayBounds::kMaxPieceValue) continue;
        v = std::clamp(v, -PlayBounds::kMaxPieceValue, PlayBounds::kMaxPieceValue);
        ++bounded;
    }
    if (bounded > 0)
        Log::Error("Level " + std::to_string(levelPlaying) + ": " + std::to_string(bounded) +
                   " numbers beyond " + std::to_string(PlayBounds::kMaxPieceValue) + " are brought to it");
}

// ---- Board ----

void GameControll::GetPositionSpawnItem() {
    // Rebuilt rather than appended to: the positions never change within a scene.
    posSpawnItem.clear();
    // Cell r * kColumns + c lies in row r and column c; PlaceEntry looks positions up by that
    // number.
    for (int r = 0; r < BoardMeasures::kRows; ++r)
        for (int c = 0; c < BoardMeasures::kColumns; ++c)
            posSpawnItem.push_back({Xstart - static_cast<float>(c) * (Xspace + 1),
                                    Ystart + static_cast<float>(r) * (Yspace + 1)});
}

// Needs the lists parsed and the positions built, since PlaceEntry silently returns for an index
// outside either. With 100 keys, loaded becomes 81 and entries 81 to 99 get no piece here.
void GameControll::SpawnItemFirst() {
    loaded = std::min(static_cast<int32_t>(keys.size()), kBoardCells);
    for (int32_t i = 0; i < loaded; ++i) PlaceEntry(i, i);
}

// Needs totalBricks from the key list, so the level texts must be parsed first.
void GameControll::CalculateMaxScore() {
    maxScore = MaxScoreFor(levelPlaying, totalBricks);
}

void GameControll::PlaceEntry(int32_t entry, int32_t cell) {
    if (entry < 0 || entry >= static_cast<int32_t>(keys.size()) || cell < 0 ||
        cell >= static_cast<int32_t>(posSpawnItem.size()))
        return;
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    if (!pools) {
        Log::Error("GameControll: no pools; entry " + std::to_string(entry) + " is not placed");
        return;
    }
    const int32_t key = keys[entry];
    const int32_t v = entry < static_cast<int32_t>(values.size()) ? values[entry] : 0;
    ObjectPooler* pool = nullptr;
    switch (key) {
        case PieceCode::Square:
        case PieceCode::DoubledSquare:
            pool = pools->squarePooler.Get();
            break;
        case PieceCode::TriangleBottomLeft:
            pool = pools->triangleBottomLeftPooler.Get();
            break;
        case PieceCode::TriangleBottomRight:
            pool = pools->triagleBottomRightPooler.Get();
            break;
        case PieceCode::TriangleTopRight:
            pool = pools->triagleTopRightPooler.Get();
            break;
        case PieceCode::TriangleTopLeft:
            pool = pools->triagleTopLeftPooler.Get();
            break;
        case PieceCode::RowBomb:
            pool = pools->squareHorizontalBomPooler.Get();
            break;
        case PieceCode::ColumnBomb:
            pool = pools->squareVerticalBomPooler.Get();
            break;
        case PieceCode::CrossBomb:
            pool = pools->squareCrossBomPooler.Get();
            break;
        case PieceCode::AreaBomb:
            pool = pools->squareSquareBomPooler.Get();
            break;
        case PieceCode::LaserHorizontal:
            pool = pools->laserHorizontalPooler.Get();
            break;
        case PieceCode::LaserVertical:
            pool = pools->laserVerticalPooler.Get();
            break;
        case PieceCode::LaserCross:
            pool = pools->laserCrossPooler.Get();
            break;
        case PieceCode::PlusBall:
            pool = pools->plusBallPooler.Get();
            break;
        case PieceCode::Rotating:
            pool = pools->xoayPooler.Get();
            break;
        case PieceCode::RewardSquare:
            // A refusal is no error: the cell stays empty while the entry keeps its code in keys.
            if (!RedBoxAllowed(levelPlaying)) return;
            pool = pools->redpacketPooler.Get();
            break;
        default:
            return;  // an empty cell
    }
    if (!pool) {
        Log::Error("GameControll: the pool for item code " + std::to_string(key) + " is missing");
        return;
    }
    GameObject* piece = pool->GetPooledObject();
    piece->transform().SetPosition(platform::Vec3(posSpawnItem[cell]));
    // The order of these tests matters: bricks are taken out first, so what remains up to
    // LaserCross is handled as a laser. A new code needs its place here as well as in the switch.
    if (PieceCode::IsBrick(key)) {
        if (Item* item = piece->GetComponent<Item>()) {
            // Only the piece gets the doubled number: an entry of 15 makes a square of 30 while
            // values still holds 15.
            item->value = key == PieceCode::DoubledSquare ? 2 * v : v;
            // The index into keys and values, not the cell, so the piece can be traced back to its
            // entry.
            item->stt = entry;
        }
    } else if (key <= PieceCode::LaserCross) {
        if (ItemLaser* laser = piece->GetComponent<ItemLaser>()) laser->stt = entry;
    } else if (key == PieceCode::PlusBall) {
        if (ItemPlusBall* plus = piece->GetComponent<ItemPlusBall>()) plus->stt = entry;
    } else if (key == PieceCode::Rotating) {
        if (ItemXoay* xoay = piece->GetComponent<ItemXoay>()) xoay->stt = entry;
    } else if (SquareRedpacketItem* red = piece->GetComponent<SquareRedpacketItem>()) {
        red->value = v;
        red->stt = entry;
    }
    // Switched on last, so that whatever runs on activation finds this entry's position and
    // numbers, not those of an earlier use.
    piece->SetActive(true);
}
