/*
 * Passes each logged line to stderr, to an optional file and to the registered sinks. Debug and
 * Error both go through Write, which works on the single LogState that SetFile, SetQuiet and the
 * sink calls change. Write also counts the file's bytes and calls Rotate once they reach the
 * limit. Sinks get the level and the bare line, without the prefix.
 */
#include "platform/foundation/Log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    std::string path;
    size_t rotateBytes = Log::kRotateBytes;
    size_t fileBytes = 0;  // what the file holds
    bool quiet = false;
    int nextSinkId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

// The file as PATH.1 (one older copy) and a fresh one begun. A file that cannot be moved
// is begun again in place: the log stays bounded either way.
void Rotate(LogState& s) {
    // Null when SetFile finds the file already too big and comes here before opening it.
    if (s.file) std::fclose(s.file);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file = std::fopen(s.path.c_str(), ec ? "w" : "a");
    s.fileBytes = 0;
}

void Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    const char* prefix = level == LogLevel::Error ? "[error] " : "[debug] ";
    if (!s.quiet || level == LogLevel::Error) {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    if (s.file) {
        const int written =
            std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        // Flushed line by line, so what was logged before a crash is already out of the program's
        // buffer.
        std::fflush(s.file);
        if (written > 0) s.fileBytes += size_t(written);
        // Checked after the write, so a line is never split between two files; the file can pass
        // the limit by part of its last line.
        if (s.fileBytes >= s.rotateBytes) Rotate(s);
    }
    // A sink may remove itself while being called: walk a copy.
    auto sinks = s.sinks;
    // Because of the copy, a sink removed by an earlier one still gets this line, and a sink added
    // meanwhile starts with the next.
    for (auto& [id, sink] : sinks) sink(level, line);
}

}  // namespace

void Log::Debug(std::string_view line) {
    Write(LogLevel::Debug, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::SetFile(const std::string& path, size_t rotateBytes) {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    // Cleared at once, so that the Error call below cannot write to a closed file.
    s.file = nullptr;
    s.path = path;
    // A limit of 0 would rotate after every line, so it means the default.
    s.rotateBytes = rotateBytes > 0 ? rotateBytes : kRotateBytes;
    s.fileBytes = 0;
    if (path.empty()) return;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A file that does not exist yet gives an error here, and the count stays 0.
    if (!ec) s.fileBytes = size_t(size);
    if (s.fileBytes >= s.rotateBytes) {
        s.path = path;
        Rotate(s);
    } else {
        s.file = std::fopen(path.c_str(), "a");
    }
    if (!s.file) Error("cannot open log file " + path);
}

void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids are not reused, so removing one a second time finds nothing.
    int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel level, std::string_view line) {
          if (level == LogLevel::Error) ++errorCount_;
          text_.append(line);
          text_.push_back('\n');
      })) {}

LogCapture::~LogCapture() {
    // The sink holds a pointer to this object and must not outlive it.
    Log::RemoveSink(sinkId_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return text_.find(fragment) != std::string::npos;
}

int LogCapture::Count(std::string_view fragment) const {
    // find matches an empty fragment at every position, which would count characters.
    if (fragment.empty()) return 0;
    int count = 0;
    // Moving on by one counts overlapping matches: "aa" occurs twice in "aaa".
    for (size_t at = text_.find(fragment); at != std::string::npos; at = text_.find(fragment, at + 1))
        ++count;
    return count;
}

}  // namespace platform
