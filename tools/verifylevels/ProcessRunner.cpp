/*
 * Runs one program to its end, a timeout or a cancel, and collects its output, the tail of its
 * error log and how it ended. RunProcess connects the child to two pipes, starts it in a process
 * group of its own, then loops: check the limits, poll the pipes, read what is there, ask whether
 * the child has ended. Whatever ends the loop, the whole group is killed before the child is
 * reaped. All state is local to the call, so several threads can run programs at once.
 */
#include "tools/verifylevels/ProcessRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

extern char** environ;

namespace verifylevels {
namespace {

using Clock = std::chrono::steady_clock;

// How long the output pipes may stay open after the program ended (held by something it
// started) before the group is killed anyway.
constexpr std::chrono::milliseconds kAfterExitGrace(500);
// The longest single wait: also how soon a cancel is noticed.
constexpr int kSliceMs = 50;

// Setting the descriptor to -1 makes a second call harmless, and the loop in RunProcess takes a
// negative descriptor to mean that the pipe is finished.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Both ends close on exec, so that no other program started meanwhile (from another
// thread) inherits them and keeps the pipe open.
bool MakePipe(int& readEnd, int& writeEnd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    readEnd = fds[0];
    writeEnd = fds[1];
    return true;
}

// Reads what is there; false at the end of the stream.
bool ReadSome(int fd, std::string& into, size_t keep, bool& dropped) {
    char buffer[16 << 10];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // An interrupted or empty read is not the end of the stream; any other error is treated as
    // one, so the caller closes the pipe.
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    if (n == 0) return false;
    // Bytes beyond the limit are read and thrown away, so the child never blocks on a full pipe.
    // With keep 10 and 8 bytes held, a read of 5 adds 2 and sets dropped.
    const size_t room = into.size() < keep ? keep - into.size() : 0;
    const size_t taken = std::min(room, static_cast<size_t>(n));
    into.append(buffer, taken);
    if (taken < static_cast<size_t>(n)) dropped = true;
    return true;
}

}  // namespace

// A signal not listed is given by number: SIGHUP comes out as "signal 1".
std::string SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGKILL:
            return "SIGKILL";
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGPIPE:
            return "SIGPIPE";
        case SIGTRAP:
            return "SIGTRAP";
        default:
            return "signal " + std::to_string(signal);
    }
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const RunLimits& limits) {
    ProcessResult result;
    if (argv.empty() || argv[0].empty()) {
        result.startError = "no program given";
        return result;
    }
    // Starting at -1 lets the error path close both descriptors whichever of the two pipes failed.
    int outRead = -1, outWrite = -1, errRead = -1, errWrite = -1;
    if (!MakePipe(outRead, outWrite) || !MakePipe(errRead, errWrite)) {
        result.startError = std::string("cannot make a pipe: ") + std::strerror(errno);
        CloseFd(outRead);
        CloseFd(outWrite);
        return result;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Reading standard input gives the child an immediate end of file instead of a wait on the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copies made by dup2 do not inherit close-on-exec, so descriptors 1 and 2 survive in the
    // child while the original pipe ends close.
    posix_spawn_file_actions_adddup2(&actions, outWrite, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errWrite, STDERR_FILENO);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Group 0 means a new group whose id is the child's own pid. The kill of -pid after the loop
    // relies on this to reach everything the child started that stayed in the group.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t noMask;
    sigemptyset(&noMask);
    posix_spawnattr_setsigmask(&attributes, &noMask);
    // Whatever this program does with these signals, the child starts with the usual ones.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attributes, &defaults);

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = -1;
    // posix_spawn returns the error number itself, so the message below uses spawned, not errno.
    // It takes argv[0] as a path and does not search PATH.
    const int spawned = ::posix_spawn(&pid, argv[0].c_str(), &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // While this process held a write end open, reading would never reach the end of the stream,
    // even after the child had gone.
    CloseFd(outWrite);
    CloseFd(errWrite);
    if (spawned != 0) {
        result.startError = "cannot start " + argv[0] + ": " + std::strerror(spawned);
        CloseFd(outRead);
        CloseFd(errRead);
        return result;
    }
    result.started = true;

    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(limits.timeoutSeconds));
    bool ended = false;  // the program has ended; it is left unreaped until the group is killed
    Clock::time_point endedAt;
    std::string errorText;  // cut from the front below, so nothing is dropped at its end
    bool errorDropped = false;
    while (true) {
        const auto now = Clock::now();
        // A cancel after the program has ended only cuts the wait for the pipes short: the run
        // does not count as cancelled and its exit status is still reported.
        if (limits.cancel && limits.cancel->load()) {
            result.cancelled = !ended;
            break;
        }
        if (!ended && now >= deadline) {
            result.timedOut = true;
            break;
        }
        if (ended && ((outRead < 0 && errRead < 0) || now - endedAt >= kAfterExitGrace)) break;

        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // With 10 seconds left the wait is 50 ms, with 20 ms left it is 20. The lower bound of 1
        // keeps a remainder that rounds to 0 from turning the loop into a busy spin.
        const int waitMs = ended ? kSliceMs : static_cast<int>(std::clamp<long long>(left, 1, kSliceMs));
        pollfd fds[2];
        nfds_t count = 0;
        for (int fd : {outRead, errRead})
            if (fd >= 0) fds[count++] = pollfd{fd, POLLIN, 0};
        // Finished pipes are left out of fds; with none left, poll simply sleeps for waitMs.
        const int ready = ::poll(count ? fds : nullptr, count, waitMs);
        if (ready > 0) {
            for (nfds_t i = 0; i < count; ++i) {
                // A hang-up can arrive without POLLIN, and it still needs a read, because only the
                // read returning 0 gets the pipe closed.
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
                // This must be a reference, so that CloseFd below resets outRead or errRead itself
                // and the next round skips the pipe.
                int& fd = fds[i].fd == outRead ? outRead : errRead;
                bool open = fd == outRead
                                ? ReadSome(fd, result.output, limits.maxOutputBytes, result.outputTruncated)
                                : ReadSome(fd, errorText, SIZE_MAX, errorDropped);
                // Only the end of the log matters: cut it back now and then, not every read.
                if (errorText.size() > 2 * limits.errorTailBytes)
                    errorText.erase(0, errorText.size() - limits.errorTailBytes);
                if (!open) CloseFd(fd);
            }
        }
        if (!ended) {
            siginfo_t info{};
            // WNOWAIT leaves the ended child as a zombie, so its pid cannot be reused before the
            // group is killed. With WNOHANG the call also returns 0 when nothing has ended; si_pid
            // then stays 0, hence the comparison.
            if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                info.si_pid == pid) {
                ended = true;
                endedAt = Clock::now();
            }
        }
    }

    ::kill(-pid, SIGKILL);
    // A child that had already ended keeps its own status despite the SIGKILL sent to its group.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    CloseFd(outRead);
    CloseFd(errRead);
    // The loop lets the text grow to twice the limit before cutting, so with a limit of 100 up to
    // 200 bytes may be left to trim here.
    if (errorText.size() > limits.errorTailBytes)
        errorText.erase(0, errorText.size() - limits.errorTailBytes);
    result.errorTail = std::move(errorText);
    // After a timeout or cancel the status would usually show the SIGKILL sent above, so exit code
    // and signal are left unset.
    if (!result.timedOut && !result.cancelled) {
        if (WIFEXITED(status)) {
            result.exited = true;
            result.exitCode = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            result.signal = WTERMSIG(status);
        }
    }
    return result;
}

}  // namespace verifylevels
