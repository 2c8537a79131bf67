#pragma once
// Runs one program to its end or to a time limit, with its output captured. No shell sits
// in between: the arguments reach the program exactly as given.
//
// The program runs in a process group of its own, and when it ends or runs out of time
// the whole group is killed, so a helper it started cannot outlive it (nor keep the
// output pipes open). The group is killed before the program is reaped: its id cannot
// have been handed to anything else by then.
#include <atomic>
#include <string>
#include <vector>

namespace verifylevels {

struct RunLimits {
    double timeoutSeconds = 60;
    size_t maxOutputBytes = 1 << 20;  // standard output kept; the rest is read and dropped
    size_t errorTailBytes = 8 << 10;  // the end of standard error kept, for the reason of a failure
    // Set from outside (an interrupted run): the program is killed at the next look.
    const std::atomic<bool>* cancel = nullptr;
};

struct ProcessResult {
    bool started = false;
    std::string startError;  // why it could not be started
    bool timedOut = false;
    bool cancelled = false;
    bool exited = false;  // ended by itself with an exit status
    int exitCode = 0;
    int signal = 0;  // the signal that ended it, when it did not exit
    std::string output;
    bool outputTruncated = false;
    std::string errorTail;
};

// argv[0] is a path to the program (not looked up in PATH). Standard input is empty.
ProcessResult RunProcess(const std::vector<std::string>& argv, const RunLimits& limits);

// "SIGSEGV" and the like; the number for a signal without a usual name.
std::string SignalName(int signal);

}  // namespace verifylevels
