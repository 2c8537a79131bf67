/*
 * Sends each line to stderr, the optional log file and the registered sinks, in that order, from
 * one shared LogState. LogCapture is such a sink: it registers itself when constructed, gathers
 * lines without their prefix, and unregisters when destroyed. Nothing here takes a lock, so
 * callers on several threads must take turns.
 */
#include "platform/foundation/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    bool quiet = false;
    // Ids only count up and are not reused, so removing a sink twice cannot hit a newer one.
    int nextSinkId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Built on first use, so lines logged while other statics are being initialised also work.
LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    const char* prefix = level == LogLevel::Error ? "[error] " : "[debug] ";
    if (!s.quiet || level == LogLevel::Error) {
        // A string_view need not end in a zero byte, so the length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        // Flushed after every line so that the last lines before a crash reach the file.
        std::fflush(s.file);
    }
    // A sink may remove itself while being called: walk a copy.
    auto sinks = s.sinks;
    // Because of the copy, a sink removed by an earlier one during this line still receives it.
    for (auto& [id, sink] : sinks) sink(level, line);
}

}  // namespace

void Log::Debug(std::string_view line) {
    Write(LogLevel::Debug, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    // file is null here, so this error reaches stderr and the sinks only.
    if (!path.empty() && !s.file) Error("cannot open log file " + path);
}

void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

// The sink holds this, so the object must stay at its address until the destructor removes the
// sink.
LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel level, std::string_view line) {
          if (level == LogLevel::Error) ++errorCount_;
          text_.append(line);
          text_.push_back('\n');
      })) {}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return text_.find(fragment) != std::string::npos;
}

int LogCapture::Count(std::string_view fragment) const {
    // An empty fragment would match at every position, so it is defined as zero.
    if (fragment.empty()) return 0;
    int count = 0;
    // The search moves on by one character, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (size_t at = text_.find(fragment); at != std::string::npos; at = text_.find(fragment, at + 1))
        ++count;
    return count;
}

}  // namespace platform
