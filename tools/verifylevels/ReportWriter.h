#pragma once
// The report of a run: a page for people (Markdown) and a table for machines (CSV). Both
// come only from the tally and the run's settings, with fixed number formats, so the same
// results always give the same bytes.
#include <filesystem>
#include <string>

#include "tools/verifylevels/Tally.h"

namespace verifylevels {

struct RunInfo {
    std::string command;  // as the report shows it (see CommandForReport)
    int seeds = 0;
    double timeoutSeconds = 0;
    int humanSeeds = 0;  // the human-like bot's seeds and play
    double aimNoise = 0;
    int topK = 1;
    int strongLookahead = 0;  // the strong bot's lookahead (0: off)
};

std::string MarkdownReport(const Summary& summary, const RunInfo& run);
std::string CsvReport(const Summary& summary);

// The failing levels with their reasons, one line each, for standard error.
std::string FailureLines(const Summary& summary);

// Writes beside the target and renames over it; false (and a log line) when it cannot.
bool WriteReportFile(const std::filesystem::path& path, const std::string& text);

}  // namespace verifylevels
