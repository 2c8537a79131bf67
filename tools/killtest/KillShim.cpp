// Preloaded into the game by the kill test (LD_PRELOAD). It counts the game's write calls
// to its preferences file and that file's journal (or, with KILLTEST_WRITES=all and
// KILLTEST_DIR=the data folder, to every file of the data folder: the stand-in's state,
// the log, the reminder schedule), and:
//   KILLTEST_KILL_AT=N      kills the process (SIGKILL) just before the N-th of them;
//   KILLTEST_RECORD=DIR     copies the file into DIR after every commit, named by the
//                           number of writes made until then;
//   KILLTEST_COUNT_FILE=F   writes the number of writes into F when the game exits.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using Pwrite64Fn = ssize_t (*)(int, const void*, size_t, off64_t);
using UnlinkFn = int (*)(const char*);

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

long gWrites = 0;

long KillAt() {
    static const long at = [] {
        const char* text = std::getenv("KILLTEST_KILL_AT");
        return text ? std::atol(text) : -1L;
    }();
    return at;
}

// Every file of the data folder, or only the preferences file.
bool Counts(int fd) {
    static const bool all = [] {
        const char* text = std::getenv("KILLTEST_WRITES");
        return text && std::string_view(text) == "all";
    }();
    static const std::string folder = [] {
        const char* text = std::getenv("KILLTEST_DIR");
        return text ? std::string(text) + "/" : std::string();
    }();
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    const std::string_view path(target, static_cast<size_t>(n));
    if (all) return !folder.empty() && path.substr(0, folder.size()) == folder;
    return path.find("/prefs.db") != std::string_view::npos;
}

void Counted(int fd) {
    if (!Counts(fd)) return;
    ++gWrites;
    if (gWrites == KillAt()) raise(SIGKILL);
}

// A copy made with the real calls, so that it is not counted.
void Copy(const std::string& from, const std::string& to) {
    static const WriteFn realWrite = Real<WriteFn>("write");
    const int in = open(from.c_str(), O_RDONLY);
    if (in < 0) return;
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char buffer[65536];
    ssize_t n = 0;
    while (out >= 0 && (n = read(in, buffer, sizeof buffer)) > 0)
        realWrite(out, buffer, static_cast<size_t>(n));
    if (out >= 0) close(out);
    close(in);
}

struct AtExit {
    ~AtExit() {
        const char* file = std::getenv("KILLTEST_COUNT_FILE");
        if (!file) return;
        if (FILE* f = std::fopen(file, "w")) {
            std::fprintf(f, "%ld\n", gWrites);
            std::fclose(f);
        }
    }
} atExit;

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t n) {
    static const WriteFn real = Real<WriteFn>("write");
    Counted(fd);
    return real(fd, data, n);
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t n, off_t at) {
    static const PwriteFn real = Real<PwriteFn>("pwrite");
    Counted(fd);
    return real(fd, data, n, at);
}

extern "C" ssize_t pwrite64(int fd, const void* data, size_t n, off64_t at) {
    static const Pwrite64Fn real = Real<Pwrite64Fn>("pwrite64");
    Counted(fd);
    return real(fd, data, n, at);
}

// With a rollback journal, a transaction is committed when its journal is deleted. The
// file is copied just before: it holds the new state by then, and a kill between the copy
// and the deletion leaves the journal, which puts the file back as it was before.
extern "C" int unlink(const char* path) {
    static const UnlinkFn real = Real<UnlinkFn>("unlink");
    const char* record = std::getenv("KILLTEST_RECORD");
    const std::string_view name(path);
    constexpr std::string_view kJournal = "prefs.db-journal";
    if (record && name.size() >= kJournal.size() && name.substr(name.size() - kJournal.size()) == kJournal) {
        const std::string file(name.substr(0, name.size() - std::string_view("-journal").size()));
        const std::string copy = std::string(record) + "/" + std::to_string(gWrites);
        Copy(file, copy + ".part");
        rename((copy + ".part").c_str(), (copy + ".db").c_str());
    }
    return real(path);
}
