#pragma once
// What every fuzz target shares: the input as text, a check that stops the run with a
// report when a property fails, and a scratch folder of the process for targets whose
// input is a file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/foundation/Log.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A failed property is a finding, like a crash.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// Logging off: the inputs make the game complain on every run, and the log would cost
// more than the run. FUZZ_LOG=1 keeps it, to see what one input does.
inline void Quiet() {
    static const bool done = [] {
        platform::Log::SetQuiet(std::getenv("FUZZ_LOG") == nullptr);
        return true;
    }();
    (void)done;
}

// An empty folder of this process, made afresh for each run.
inline std::filesystem::path FreshFolder() {
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("volley-fuzz-" + std::to_string(getpid()));
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(root, ec);
    return root;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace fuzz
