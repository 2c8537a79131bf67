/*
 * Implements the shared screen helpers, which keep no state of their own. Number lists go through
 * three stages: ToStringList cuts the text, ToNumberList walks the pieces, and ParsePiece converts
 * each one, with the integer type deciding the accepted range. The object helpers accept a null
 * template, transform or canvas group and then do nothing, so callers need not test first.
 */
#include "ui/CommonFunction.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/input/Input.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/UiRaycast.h"

namespace {

// Whole-piece decimal parse; surrounding spaces and a leading plus sign are accepted, as
// number texts written by hand often carry them.
template <class Int>
std::optional<Int> ParsePiece(std::string_view piece) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!piece.empty() && isSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && isSpace(piece.back())) piece.remove_suffix(1);
    // std::from_chars takes a minus sign for signed types but never a plus, so one plus is removed
    // by hand; "++5" still fails on the second.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    // A piece of only spaces, or a lone plus, ends here and counts as a format error, unlike a
    // truly empty piece, which ToNumberList skips before parsing.
    if (piece.empty()) return std::nullopt;
    Int value{};
    const char* end = piece.data() + piece.size();
    auto [at, error] = std::from_chars(piece.data(), end, value);
    // Both checks are needed: the error code catches text without digits and values out of range,
    // while the end check catches leftovers, as in "12x", where 12 parses and the x remains.
    if (error != std::errc{} || at != end) return std::nullopt;
    return value;
}

template <class Int>
std::optional<std::vector<Int>> ToNumberList(std::string_view str, char factor, const char* what) {
    std::vector<Int> out;
    for (const std::string& piece : CommonFunction::ToStringList(str, factor)) {
        // Empty pieces leave no gap or zero behind: "1,,2" gives {1, 2}, so positions in the
        // result can differ from positions in the text.
        if (piece.empty()) continue;
        std::optional<Int> value = ParsePiece<Int>(piece);
        if (!value) {
            platform::Log::Error(std::string(what) + ": not a number: \"" + piece + "\" in \"" +
                                 std::string(str) + "\"");
            // One bad piece discards the numbers already read, so a caller never gets a shortened
            // list that looks complete.
            return std::nullopt;
        }
        out.push_back(*value);
    }
    return out;
}

}  // namespace

std::string CommonFunction::ListToString(const std::vector<int>& strlist, char factor) {
    std::string out;
    for (int value : strlist) {
        out += std::to_string(value);
        out += factor;
    }
    return out;
}

std::vector<std::string> CommonFunction::ToStringList(std::string_view str, char factor) {
    std::vector<std::string> pieces;
    if (str.empty()) return pieces;
    size_t start = 0;
    for (;;) {
        size_t at = str.find(factor, start);
        if (at == std::string_view::npos) {
            // After a closing separator start equals the text's length: in "1,2," the last comma
            // is at 3, start becomes 4, and no piece is added.
            if (start < str.size()) pieces.emplace_back(str.substr(start));  // an empty last piece is dropped
            return pieces;
        }
        pieces.emplace_back(str.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<std::vector<int32_t>> CommonFunction::ToIntList(std::string_view str, char factor) {
    return ToNumberList<int32_t>(str, factor, "CommonFunction.ToIntList");
}

std::optional<std::vector<uint32_t>> CommonFunction::ToUintList(std::string_view str, char factor) {
    return ToNumberList<uint32_t>(str, factor, "CommonFunction.ToUintList");
}

int CommonFunction::GetInlandValue(std::string_view, int defaultValue) {
    return defaultValue;
}

bool CommonFunction::GetInlandValue_Boolean(std::string_view, bool defaultValue) {
    return defaultValue;
}

platform::GameObject* CommonFunction::InstantiateGameObject(const platform::GameObject* original,
                                                            platform::Transform* parent) {
    if (!original) return nullptr;
    // Without a parent the copy is returned as instantiated; the layer and transform changes below
    // apply only to parented copies.
    if (!parent) return platform::GameObject::Instantiate(*original);
    // Copied straight under the parent, so the copy's hooks see where it will live.
    platform::GameObject* copy = platform::GameObject::Instantiate(*original, &parent->gameObject());
    copy->SetLayer(parent->gameObject().Layer());
    platform::Transform& t = copy->transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(0);
    t.SetLocalScale(original->transform().LocalScale());
    return copy;
}

bool CommonFunction::IsTouchedGUIObjects() {
    return platform::RaycastUi(platform::Input().position) != nullptr;
}

void CommonFunction::ClearTrailEffect(platform::Transform* trans) {
    if (!trans) return;
    std::vector<platform::TrailRenderer*> trails;
    trans->gameObject().GetComponentsInChildren<platform::TrailRenderer>(trails, /*includeInactive=*/false);
    for (platform::TrailRenderer* trail : trails) trail->Clear();
}

void CommonFunction::SetCanvasGroupEnable(platform::CanvasGroup* group, bool enable) {
    if (!group) return;
    // All three values are written on every call, so a group left half changed elsewhere still
    // ends up fully on or fully off.
    group->alpha = enable ? 1.0f : 0.0f;
    group->interactable = enable;
    group->blocksRaycasts = enable;
}
