/*
 * Runs a CLI11 parser and turns whatever it throws or leaves over into a ParseResult. Parse relies
 * on Configure having prepared the parser: that is what makes CLI11 keep unknown words instead of
 * throwing on them. Exceptions are reworded by Explain, leftovers are refused or go through
 * Forward. The validators run inside CLI11 while it parses, and their text comes back to Explain
 * as part of a ValidationError.
 */
#include "platform/foundation/CommandLine.h"

#include <charconv>

namespace platform::cli {
namespace {

// A lone "-" has one character and counts as a stray word, not an option.
bool IsOptionWord(const std::string& word) {
    return word.size() > 1 && word[0] == '-';
}

// CLI11 puts the option's name before a colon in these messages ("--out: 1 required TEXT
// missing", "--seed: <what a validator said>").
std::string NameBeforeColon(const std::string& message) {
    const size_t colon = message.find(':');
    return colon == std::string::npos ? std::string() : message.substr(0, colon);
}

// The exception's type decides which rewording is tried. A message that does not have the expected
// shape falls through and is returned in CLI11's own words.
std::string Explain(const CLI::App& app, const CLI::ParseError& e) {
    const std::string message = e.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        const std::string name = NameBeforeColon(message);
        if (!name.empty() && message.find(" missing") != std::string::npos) return name + " needs a value";
    } else if (dynamic_cast<const CLI::ValidationError*>(&e)) {
        const std::string name = NameBeforeColon(message);
        // The 2 skips the colon and the space: in "--seed: takes a number" the name has 6
        // characters, so the rest starts at 8, with "takes".
        if (!name.empty()) return name + " " + message.substr(name.size() + 2);
    } else if (dynamic_cast<const CLI::RequiredError*>(&e)) {
        const std::string suffix = " is required";
        // "--out is required" gives "--out", and the option's type name then makes it "--out DIR
        // is required". Without the suffix rfind returns npos, name is the whole message, and the
        // lookup normally finds no option.
        const std::string name = message.substr(0, message.rfind(suffix));
        if (const CLI::Option* option = app.get_option_no_throw(name))
            return name + " " + option->get_type_name() + suffix;
    }
    return message;
}

// Words CLI11 left over, in order: an unknown option and its value, or a stray word.
bool Forward(const std::vector<std::string>& left, std::vector<std::string>& forwarded, std::string& error) {
    // True only right after an option, so each option takes at most one word: "--x 5 y" forwards
    // "--x" and "5", then refuses "y".
    bool valueMayFollow = false;
    for (const std::string& word : left) {
        if (word.rfind("--", 0) == 0) {
            forwarded.push_back(word);
            valueMayFollow = true;
        } else if (valueMayFollow) {  // "-3" too: a value, as only "--" starts an option here
            forwarded.push_back(word);
            valueMayFollow = false;
        } else {
            error = "unexpected argument " + word;
            return false;
        }
    }
    return true;
}

}  // namespace

// CLI11 copies these defaults into an option when it is added, so call this before adding options
// to app.
void Configure(CLI::App& app) {
    // An option given twice means its last value, as a shell alias and a typed option meet.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", "print this help and stop");
    app.allow_extras();
    app.get_formatter()->column_width(kUsageColumn);
}

ParseResult Parse(CLI::App& app, const std::vector<std::string>& args, bool forwardUnknown) {
    ParseResult result;
    // CLI11 takes its words last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler has to stand before the general one.
        result.outcome = Outcome::Help;
        result.message = app.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.outcome = Outcome::Refused;
        result.message = Explain(app, e);
        return result;
    }
    const std::vector<std::string> left = app.remaining();
    if (forwardUnknown) {
        if (!Forward(left, result.forwarded, result.message)) result.outcome = Outcome::Refused;
    } else if (!left.empty()) {
        result.outcome = Outcome::Refused;
        result.message = IsOptionWord(left.front()) ? "unknown option " + left.front()
                                                    : "unexpected argument " + left.front();
    }
    return result;
}

CLI::Validator WholeNumber(long long lowest, long long highest, const std::string& what, bool sayHighest) {
    std::string range = "from " + std::to_string(lowest);
    if (sayHighest) range += " to " + std::to_string(highest);
    return CLI::Validator(
        [lowest, highest, what, range](std::string& text) -> std::string {
            long long n = 0;
            const char* end = text.data() + text.size();
            // from_chars takes no leading space or plus sign, and reports a number too big for
            // long long through ec. For "12x" it reads 12 and stops at the x, so at differs from
            // end and the value is refused.
            auto [at, ec] = std::from_chars(text.data(), end, n);
            if (text.empty() || ec != std::errc() || at != end || n < lowest || n > highest)
                return "takes " + what + " " + range + ", not " + text;
            return {};
        },
        "");
}

CLI::Validator NotEmpty(const std::string& what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string { return text.empty() ? "needs " + what : ""; }, "");
}

}  // namespace platform::cli
