#pragma once
// The engine's two logs: debug and error. Both go to stderr and, once a file is set,
// to a log file. Tests add a capture sink to look for the lines the game promises.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line);
    static void Error(std::string_view line);

    // Appends every later line to this file; an empty path closes it. The file is kept
    // bounded: once it passes `rotateBytes` (at opening, or while lines are written) it
    // becomes PATH.1, replacing an older one, and a new file is begun.
    static constexpr size_t kRotateBytes = 2u << 20;
    static void SetFile(const std::string& path, size_t rotateBytes = kRotateBytes);
    // Silences stderr (the file and sinks still receive lines). Benchmarks and the bot use it.
    static void SetQuiet(bool quiet);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line logged while it lives. For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    // Lines logged as errors, whatever their text.
    int ErrorCount() const { return errorCount_; }
    const std::string& Text() const { return text_; }

private:
    int sinkId_;
    int errorCount_ = 0;
    std::string text_;
};

}  // namespace platform
