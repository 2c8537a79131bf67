/*
 * The non-template half of Json, where exceptions from nlohmann-json are stopped. A failed parse
 * comes back as nullopt with the reason in error; a failed dump becomes an error line in the log
 * and an empty string.
 */
#include "platform/foundation/Json.h"

#include <exception>

#include "platform/foundation/Log.h"

namespace platform {

std::optional<nlohmann::json> Json::ParseText(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        error = std::string("the text is not JSON: ") + e.what();
    } catch (const std::exception& e) {
        // Reached by failures other than bad syntax, such as running out of memory.
        error = std::string("the text cannot be read: ") + e.what();
    }
    return std::nullopt;
}

std::optional<nlohmann::json> Json::Parse(std::string_view text) {
    std::string error;
    return ParseText(text, error);
}

std::string Json::Dump(const nlohmann::json& tree) {
    try {
        // An indent of -1 keeps everything on one line, and false leaves non-ASCII characters
        // unescaped.
        return tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        LogWriteFailure(e.what());
        return {};
    }
}

// An overload of its own because converting to plain json would sort the members by name and lose
// the order of Fields().
std::string Json::Dump(const nlohmann::ordered_json& tree) {
    try {
        return tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception& e) {
        LogWriteFailure(e.what());
        return {};
    }
}

void Json::LogWriteFailure(const char* what) {
    Log::Error(std::string("cannot write JSON: ") + what);
}

}  // namespace platform
