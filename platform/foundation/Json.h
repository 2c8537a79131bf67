#pragma once
// JSON over nlohmann-json, for records and for generic trees. No exception ever leaves
// these functions: bad text comes back as a JsonResult with ok == false.
//
// A record is a plain struct with public fields that lists them, in declaration order:
//     struct AdConfig {
//         std::string ad_id;
//         int ad_type = 0;
//         template <class V> void Fields(V& v) { v("ad_id", ad_id); v("ad_type", ad_type); }
//     };
// Field types: bool, int, int64_t, float, double, std::string, nested records, and
// std::vector of any of these.
//
// Reading rules: a member missing from the text (or null) keeps the field's default;
// members the record does not know are ignored; a member of the wrong type fails the
// whole read and leaves the record as it was. Whole numbers fit integer fields even when
// written 1.0; 1.5 does not. Any number fits a float field. Numbers never fit text fields.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/foundation/JsonFields.h"

namespace platform {

struct JsonResult {
    bool ok = true;
    std::string error;  // empty when ok
};

class Json {
public:
    // Compact text with the fields in the order Fields() lists them.
    template <class R>
    static std::string Write(const R& record);

    template <class R>
    static JsonResult Read(std::string_view text, R& record);
    // The same for a member already parsed, e.g. an object nested in a message envelope.
    template <class R>
    static JsonResult ReadTree(const nlohmann::json& tree, R& record);

    // A generic tree; nullopt for text that is not JSON.
    static std::optional<nlohmann::json> Parse(std::string_view text);
    // Compact text of a tree; bytes that are not UTF-8 are replaced rather than thrown on.
    static std::string Dump(const nlohmann::json& tree);
    static std::string Dump(const nlohmann::ordered_json& tree);

private:
    // Parse with the parser's own message in error.
    static std::optional<nlohmann::json> ParseText(std::string_view text, std::string& error);
    static void LogWriteFailure(const char* what);
};

template <class R>
std::string Json::Write(const R& record) {
    static_assert(json_fields::Record<R>, "Json::Write needs a record with a Fields() member template");
    try {
        return Dump(json_fields::ToTree(record));
    } catch (const std::exception& e) {
        // Only running out of memory gets here.
        LogWriteFailure(e.what());
        return {};
    }
}

template <class R>
JsonResult Json::Read(std::string_view text, R& record) {
    std::string error;
    std::optional<nlohmann::json> tree = ParseText(text, error);
    if (!tree) return {false, error};
    return ReadTree(*tree, record);
}

template <class R>
JsonResult Json::ReadTree(const nlohmann::json& tree, R& record) {
    static_assert(json_fields::Record<R>, "Json::Read needs a record with a Fields() member template");
    if (!tree.is_object()) {
        return {false, std::string("the text is a JSON ") + tree.type_name() + ", not an object"};
    }
    try {
        // Read into a copy so that a failure halfway leaves the caller's record untouched.
        R copy = record;
        json_fields::Failure failure;
        if (!json_fields::FromTree(tree, copy, failure)) return {false, failure.Message()};
        record = std::move(copy);
        return {};
    } catch (const std::exception& e) {
        return {false, std::string("cannot read the record: ") + e.what()};
    }
}

}  // namespace platform
