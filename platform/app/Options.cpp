#include "platform/app/Options.h"

#include <charconv>
#include <cstring>

namespace platform {
namespace {

template <class T>
bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<Options> Options::Parse(int argc, const char* const* argv, std::string& error,
                                      const std::string& program) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto fail = [&](const char* message) {
            if (error.empty()) error = message;
            return std::nullopt;
        };
        const char* v = nullptr;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--dump-state") {
            o.dumpState = true;
        } else if (arg == "--frames") {
            long long n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0) return fail("--frames needs a whole number");
            o.frames = n;
        } else if (arg == "--seed") {
            unsigned n = 0;
            if (!value(v) || !ParseNumber(v, n)) return fail("--seed needs a whole number");
            o.seed = n;
        } else if (arg == "--level") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1) return fail("--level needs a level number from 1");
            o.level = n;
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--resource-dir") {
            if (!value(v)) return std::nullopt;
            o.resourceDir = v;
        } else if (arg == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (arg == "--help" || arg == "-h") {
            error = Usage(program);
            return std::nullopt;
        } else if (arg.rfind("--", 0) == 0) {
            // The game's own options, with their value if the next word is not an option.
            o.extra.push_back(arg);
            if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) o.extra.push_back(argv[++i]);
        } else {
            error = "unexpected argument: " + arg;
            return std::nullopt;
        }
    }
    return o;
}

std::string Options::Usage(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--frames N] [--seed N] [--data-dir DIR] [--level N]\n"
           "       [--resource-dir DIR] [--script FILE] [--dump-state]\n"
           "       [--autoplay LEVEL]   the bot plays LEVEL headless and prints one result line";
}

}  // namespace platform
