#include "tools/verifylevels/ReportWriter.h"

#include <cstdio>

#include "tools/levelgen/LevelWriter.h"

namespace verifylevels {
namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Percent(int part, int whole) {
    if (whole == 0) return "-";
    return Fixed(100.0 * part / whole, 1) + "%";
}

std::string Fraction(int part, int whole) {
    return std::to_string(part) + "/" + std::to_string(whole);
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

std::string AttemptNote(const Attempt& a) {
    std::string note = "seed " + std::to_string(a.seed) + ": ";
    if (a.timedOut) return note + kTimeoutReason;
    note += OutcomeName(a.outcome);
    if (a.outcome == Outcome::Lose && a.turns) note += " after " + std::to_string(*a.turns) + " turns";
    // Reasons come from the bot's own words: one line, whatever it printed.
    if (!a.reason.empty()) note += " (" + OneLine(a.reason, 200) + ")";
    return note;
}

// Why a level fails, in one line: its problem, or what became of its attempts.
std::string FailureNote(const LevelTally& level) {
    if (!level.problem.empty()) return "not played: " + OneLine(level.problem, 200);
    std::string note = "won " + std::to_string(level.wins) + " of " + std::to_string(level.attempts);
    for (const Attempt& a : level.misses) note += "; " + AttemptNote(a);
    return note;
}

std::string LevelList(const std::vector<int>& levels) {
    std::string list;
    for (int n : levels) list += (list.empty() ? "" : ", ") + std::to_string(n);
    return list;
}

std::string OrDash(const std::optional<double>& value, int decimals) {
    return value ? Fixed(*value, decimals) : "-";
}

std::string Stat(const LevelTally& level, int levelgen::LevelStats::*field) {
    return level.stats ? std::to_string((*level.stats).*field) : "-";
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::string MarkdownReport(const Summary& summary, const RunInfo& run) {
    std::string md = "# Level report\n\n";
    md += "Made by `" + run.command +
          "`: the game's autoplay bot played every level once with each of the seeds 1 to " +
          std::to_string(run.seeds) + ", every attempt in a fresh data folder and stopped after " +
          Seconds(run.timeoutSeconds) +
          " s (a timeout counts as a lose). A level passes when it is won in more than half of its attempts. "
          "Mean turns count won attempts only; mean stars count every attempt, one that was not won keeping "
          "none.\n\n";

    md += "## Summary\n\n";
    const int levelCount = static_cast<int>(summary.levels.size());
    const int passing = levelCount - static_cast<int>(summary.failing.size());
    if (levelCount > 0)
        md += "- Levels verified: " + std::to_string(levelCount) + " (" +
              std::to_string(summary.levels.front().level) + " to " +
              std::to_string(summary.levels.back().level) + "), " + std::to_string(summary.attempts) +
              " attempts\n";
    else
        md += "- Levels verified: 0\n";
    md += "- Attempts won: " + Fraction(summary.wins, summary.attempts) + " (" +
          Percent(summary.wins, summary.attempts) + ")\n";
    md += "- Levels passing: " + Fraction(passing, levelCount) + "\n";
    md += "- Levels won in fewer than most attempts: " +
          (summary.failing.empty() ? std::string("none") : LevelList(summary.failing)) + "\n\n";

    if (!summary.failing.empty()) {
        md += "### Failing levels\n\n";
        for (const LevelTally& level : summary.levels)
            if (!level.passed) md += "- " + std::to_string(level.level) + ": " + FailureNote(level) + "\n";
        md += "\n";
    }

    // Passing levels can still hide a bot that crashed or hung on one seed.
    std::string unfinished;
    for (const LevelTally& level : summary.levels) {
        if (!level.passed) continue;
        for (const Attempt& a : level.misses)
            if (a.outcome == Outcome::Error || a.timedOut)
                unfinished += "- " + std::to_string(level.level) + ", " + AttemptNote(a) + "\n";
    }
    if (!unfinished.empty())
        md += "### Attempts the bot did not finish on passing levels\n\n" + unfinished + "\n";

    md += "### Curve\n\n";
    md += "| levels | mean bricks | mean highest number | won | mean turns | mean stars |\n";
    md += "|---|---:|---:|---:|---:|---:|\n";
    for (const Band& band : summary.bands) {
        md += "| " + std::to_string(band.first) + "-" + std::to_string(band.last) + " | ";
        md += (band.levelsWithStats ? Fixed(band.meanBricks, 1) : "-") + " | ";
        md += (band.levelsWithStats ? Fixed(band.meanHighest, 1) : "-") + " | ";
        md += Percent(band.wins, band.attempts) + " | " + OrDash(band.meanTurns, 1) + " | " +
              Fixed(band.meanStars, 2) + " |\n";
    }

    md += "\n## Levels\n\n";
    md += "| level | bricks | rows | highest number | start balls | won | mean turns | mean stars |\n";
    md += "|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const LevelTally& level : summary.levels) {
        using S = levelgen::LevelStats;
        md += "| " + std::to_string(level.level) + " | " + Stat(level, &S::bricks) + " | " +
              Stat(level, &S::rows) + " | " + Stat(level, &S::highest) + " | " + Stat(level, &S::startBalls) +
              " | ";
        md += level.problem.empty() ? Fraction(level.wins, level.attempts) : std::string("not played");
        if (!level.passed) md += " (fails)";
        md += " | " + OrDash(level.meanTurns, 1) + " | " + Fixed(level.meanStars, 2) + " |\n";
    }
    return md;
}

std::string CsvReport(const Summary& summary) {
    std::string csv =
        "level,bricks,rows,highest,start_balls,attempts,wins,win_rate,timeouts,errors,mean_turns,mean_stars,"
        "passed,"
        "problem\n";
    for (const LevelTally& level : summary.levels) {
        using S = levelgen::LevelStats;
        auto stat = [&](int S::*field) {
            return level.stats ? std::to_string((*level.stats).*field) : std::string();
        };
        csv += std::to_string(level.level) + "," + stat(&S::bricks) + "," + stat(&S::rows) + "," +
               stat(&S::highest) + "," + stat(&S::startBalls) + ",";
        csv += std::to_string(level.attempts) + "," + std::to_string(level.wins) + ",";
        csv += (level.attempts ? Fixed(static_cast<double>(level.wins) / level.attempts, 3) : std::string()) +
               ",";
        csv += std::to_string(level.timeouts) + "," + std::to_string(level.errors) + ",";
        csv += (level.meanTurns ? Fixed(*level.meanTurns, 2) : std::string()) + "," +
               Fixed(level.meanStars, 3) + ",";
        csv += std::string(level.passed ? "1" : "0") + "," + CsvField(OneLine(level.problem, 200)) + "\n";
    }
    return csv;
}

std::string FailureLines(const Summary& summary) {
    std::string lines;
    for (const LevelTally& level : summary.levels)
        if (!level.passed)
            lines += "level " + std::to_string(level.level) + " fails: " + FailureNote(level) + "\n";
    return lines;
}

bool WriteReportFile(const std::filesystem::path& path, const std::string& text) {
    return levelgen::WriteTextFile(path, text);
}

}  // namespace verifylevels
