/*
 * Turns a finished Summary and the run's settings into text: a Markdown page for people, a CSV
 * table, and one line of reasons for each failing level. The small helpers at the top each format
 * one kind of cell, and the report functions append their results to one string, section by
 * section. Verdicts, bands and target misses are taken from the tally as they stand; only shares
 * and percents are worked out here. No state is kept between calls, and nothing touches the disk
 * until WriteReportFile is handed the ready text.
 */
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
    // With no attempts there is no rate to show, and the division below would be by zero. The
    // 100.0 makes the arithmetic floating point: 7 of 20 gives "35.0%", where integers would lose
    // the decimals.
    if (whole == 0) return "-";
    return Fixed(100.0 * part / whole, 1) + "%";
}

std::string Fraction(int part, int whole) {
    return std::to_string(part) + "/" + std::to_string(whole);
}

// %g drops trailing zeros, so a limit of 60 reads "60" and one of 2.5 reads "2.5". It also formats
// the aim error in degrees, so it adds no unit of its own.
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

std::string AttemptNote(const Attempt& a) {
    std::string note = "seed " + std::to_string(a.seed) + ": ";
    // A timeout says all there is to say about the attempt, so its outcome and reason are left
    // out.
    if (a.timedOut) return note + kTimeoutReason;
    note += OutcomeName(a.outcome);
    if (a.outcome == Outcome::Lose && a.turns) note += " after " + std::to_string(*a.turns) + " turns";
    // Reasons come from the bot's own words: one line, whatever it printed.
    if (!a.reason.empty()) note += " (" + OneLine(a.reason, 200) + ")";
    return note;
}

// Why a level fails, in one line: its problem, or what became of its attempts.
std::string FailureNote(const LevelTally& level) {
    // A level with a problem gets the problem as its whole note; counting wins would suggest that
    // it had been played.
    if (!level.problem.empty()) return "not played: " + OneLine(level.problem, 200);
    std::string note = "won " + std::to_string(level.wins) + " of " + std::to_string(level.attempts);
    // The misses were gathered in seed order, so the notes come out in that order too.
    for (const Attempt& a : level.misses) note += "; " + AttemptNote(a);
    return note;
}

std::string LevelList(const std::vector<int>& levels) {
    std::string list;
    // The brackets matter: the separator must be picked before the number is joined to it. An
    // empty list gives an empty string, so the caller puts in its own word for that case.
    for (int n : levels) list += (list.empty() ? "" : ", ") + std::to_string(n);
    return list;
}

// Takes a share from 0 to 1, unlike Percent, which takes two counts: 0.873 gives "87.3%".
std::string Share(double share) {
    return Fixed(100.0 * share, 1) + "%";
}

// The shares of 0, 1, 2 and 3 stars, in whole percents: "20/40/40/0".
std::string StarShares(const PlayTally& t) {
    if (t.attempts == 0) return "-";
    std::string text;
    for (size_t i = 0; i < t.stars.size(); ++i) {
        if (i) text += "/";
        // Adding 0.5 before the cast rounds to the nearest whole percent. Each share is rounded by
        // itself, so they need not add up to 100: one attempt each at 0, 1 and 2 stars gives
        // "33/33/33/0".
        text += std::to_string(static_cast<int>(100.0 * t.stars[i] / t.attempts + 0.5));
    }
    return text;
}

std::string Won(const PlayTally& t) {
    return t.attempts == 0 ? std::string("-") : Fraction(t.wins, t.attempts);
}

// WinShare and StarsAtLeast return 0 for no attempts, which would read as a bot that lost
// everything. The tally is passed along with the share so that this case shows as a dash.
std::string ShareOrDash(const PlayTally& t, double share) {
    return t.attempts == 0 ? std::string("-") : Share(share);
}

std::string WithTarget(const PlayTally& t, double share, double target) {
    // A negative target means that none is set. A share of 0.8 against 0.95 reads "80.0% (95.0%)";
    // with no target it reads "80.0% (-)".
    const std::string want = target < 0 ? std::string("-") : Share(target);
    return ShareOrDash(t, share) + " (" + want + ")";
}

// Where lost attempts were lost: the share of the level's bricks still standing, and the turn.
std::string LossDepth(const PlayTally& t) {
    // The means are over losses, not attempts, since only lost attempts that told their brick
    // counts are in the sums. With 3 losses, leftAtLoss 1.5 and lossTurns 60, the cell reads "50%
    // left, turn 20.0".
    if (t.losses == 0) return "-";
    return Fixed(100.0 * t.leftAtLoss / t.losses, 0) + "% left, turn " + Fixed(t.lossTurns / t.losses, 1);
}

std::string OrDash(const std::optional<double>& value, int decimals) {
    return value ? Fixed(*value, decimals) : "-";
}

// The pointer to member picks the column, so one function serves every integer statistic. A level
// that could not be read has no statistics and gets a dash.
std::string Stat(const LevelTally& level, int levelgen::LevelStats::*field) {
    return level.stats ? std::to_string((*level.stats).*field) : "-";
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
    // Plain text goes out unquoted. Otherwise the field is wrapped in quotes and each quote inside
    // is doubled, so that a reader can tell it from the closing one: say "hi", now becomes "say
    // ""hi"", now".
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

// The sections are appended in reading order, and several appear only when there is something to
// put in them. A new column needs its header, its alignment row and its cells changed together, as
// nothing ties them to each other.
std::string MarkdownReport(const Summary& summary, const RunInfo& run) {
    std::string md = "# Level report\n\n";
    md +=
        "Made by `" + run.command +
        "`: the game's autoplay bot played every level once with each of the seeds 1 to " +
        std::to_string(run.seeds) +
        (run.strongLookahead > 0 ? " (before each volley playing its " + std::to_string(run.strongLookahead) +
                                       " best directions out in the real game and firing the best)"
                                 : std::string()) +
        ", every attempt in a fresh data folder and stopped after " + Seconds(run.timeoutSeconds) +
        " s (a timeout counts as a lose). A level passes when it is won in more than half of its attempts. "
        "Mean turns count won attempts only; mean stars count every attempt, one that was not won keeping "
        "none.\n\n";

    // This paragraph explains columns that hold only dashes when the human-like bot did not play,
    // so it is left out then.
    if (run.humanSeeds > 0)
        md += "A second, human-like bot played every level with each of the seeds 1 to " +
              std::to_string(run.humanSeeds) + ": the same bot with a Gaussian error of " +
              Seconds(run.aimNoise) + " degrees on the direction it fires" +
              (run.topK > 1 ? ", picking at random among its " + std::to_string(run.topK) + " best directions"
                            : std::string()) +
              ". Its first attempts are what the design curve below is about; the pass rule is the strong "
              "bot's. Stars are shares of attempts, 0/1/2/3 stars in whole percents, an attempt that was not "
              "won keeping none.\n\n";

    md += "## Summary\n\n";
    const int levelCount = static_cast<int>(summary.levels.size());
    // The tally puts each level that did not pass into failing, so the rest are the passing ones.
    const int passing = levelCount - static_cast<int>(summary.failing.size());
    // front() and back() need at least one level. The tally sorts by level number, so they are the
    // lowest and the highest.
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
        // Goes through the full tallies because failing holds only level numbers, while the note
        // needs the problem and the missed attempts.
        for (const LevelTally& level : summary.levels)
            if (!level.passed) md += "- " + std::to_string(level.level) + ": " + FailureNote(level) + "\n";
        md += "\n";
    }

    // Passing levels can still hide a bot that crashed or hung on one seed.
    std::string unfinished;
    for (const LevelTally& level : summary.levels) {
        // A failing level has its missed attempts listed above already.
        if (!level.passed) continue;
        for (const Attempt& a : level.misses)
            if (a.outcome == Outcome::Error || a.timedOut)
                unfinished += "- " + std::to_string(level.level) + ", " + AttemptNote(a) + "\n";
    }
    if (!unfinished.empty())
        md += "### Attempts the bot did not finish on passing levels\n\n" + unfinished + "\n";

    // A run wholly outside the design bands has no targets, and would leave a table with no rows.
    if (summary.humanPlayed && !summary.targets.empty()) {
        md += "### Against the design curve\n\n";
        md +=
            "Each cell is the measured share with the target in brackets; the human-like bot's shares must "
            "come within " +
            Fixed(100 * kTargetTolerance, 0) + " points of theirs, the strong bot's reach their floors.\n\n";
        md +=
            "| levels | human won | human 2+ stars | human 3 stars | human stars 0/1/2/3 | human losses | "
            "strong won | strong 3 stars | strong stars 0/1/2/3 | on target |\n";
        md += "|---|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
        for (const TargetBand& band : summary.targets) {
            const BandTarget& t = band.target;
            md += "| " + std::to_string(t.first) + "-" + std::to_string(t.last) + " | ";
            md += WithTarget(band.human, band.human.WinShare(), t.won) + " | ";
            md += WithTarget(band.human, band.human.StarsAtLeast(2), t.twoStars) + " | ";
            md += WithTarget(band.human, band.human.StarsAtLeast(3), t.threeStars) + " | ";
            md += StarShares(band.human) + " | " + LossDepth(band.human) + " | ";
            md += WithTarget(band.strong, band.strong.WinShare(), t.strongWon) + " | ";
            md += WithTarget(band.strong, band.strong.StarsAtLeast(3), t.strongThreeStars) + " | ";
            md += StarShares(band.strong) + " | ";
            // The verdict is the tally's own list of misses, made from unrounded shares, so a cell
            // may look just on the limit and still count as a miss.
            md += std::string(band.misses.empty() ? "yes" : "no") + " |\n";
        }
        // The list is built before its heading line, because that line ends in "none" when the
        // list stays empty.
        std::string missing;
        for (const TargetBand& band : summary.targets) {
            if (band.misses.empty()) continue;
            missing +=
                "- " + std::to_string(band.target.first) + "-" + std::to_string(band.target.last) + ": ";
            for (size_t i = 0; i < band.misses.size(); ++i) missing += (i ? "; " : "") + band.misses[i];
            missing += "\n";
        }
        md += "\nBands that miss the curve: " + (missing.empty() ? std::string("none\n") : "\n\n" + missing);
        md += "\n";
    }

    if (summary.humanPlayed) {
        md += "### Within a block of ten\n\n";
        md +=
            "The human-like bot by a level's place in its block of ten, levels 11 on: the first three are "
            "meant to be easier than the band, the ninth harder, the tenth the boss.\n\n";
        md += "| place | won | 2+ stars | 3 stars | losses |\n|---:|---:|---:|---:|---:|\n";
        // Index 0 is the first place of a block, hence the + 1. All ten places get a row, and one
        // that the run did not reach shows dashes.
        for (size_t i = 0; i < summary.humanByBlockPlace.size(); ++i) {
            const PlayTally& t = summary.humanByBlockPlace[i];
            md += "| " + std::to_string(i + 1) + " | " + ShareOrDash(t, t.WinShare()) + " | " +
                  ShareOrDash(t, t.StarsAtLeast(2)) + " | " + ShareOrDash(t, t.StarsAtLeast(3)) + " | " +
                  LossDepth(t) + " |\n";
        }
        md += "\n";
    }

    md += "### Curve\n\n";
    md += "| levels | mean bricks | mean highest number | won | mean turns | mean stars | human won |\n";
    md += "|---|---:|---:|---:|---:|---:|---:|\n";
    for (const Band& band : summary.bands) {
        md += "| " + std::to_string(band.first) + "-" + std::to_string(band.last) + " | ";
        // The brick means cover only levels that could be read; a band with none would otherwise
        // print 0.0 as if it had been measured.
        md += (band.levelsWithStats ? Fixed(band.meanBricks, 1) : "-") + " | ";
        md += (band.levelsWithStats ? Fixed(band.meanHighest, 1) : "-") + " | ";
        md += Percent(band.wins, band.attempts) + " | " + OrDash(band.meanTurns, 1) + " | " +
              Fixed(band.meanStars, 2) + " | " + Percent(band.human.wins, band.human.attempts) + " |\n";
    }

    md += "\n## Levels\n\n";
    md +=
        "| level | bricks | rows | highest number | start balls | won | mean turns | mean stars | stars "
        "0/1/2/3 | "
        "human won | human stars 0/1/2/3 |\n";
    md += "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const LevelTally& level : summary.levels) {
        using S = levelgen::LevelStats;
        md += "| " + std::to_string(level.level) + " | " + Stat(level, &S::bricks) + " | " +
              Stat(level, &S::rows) + " | " + Stat(level, &S::highest) + " | " + Stat(level, &S::startBalls) +
              " | ";
        // A level with a problem never passes, so its cell reads "not played (fails)".
        md += level.problem.empty() ? Fraction(level.wins, level.attempts) : std::string("not played");
        if (!level.passed) md += " (fails)";
        md += " | " + OrDash(level.meanTurns, 1) + " | " + Fixed(level.meanStars, 2) + " | " +
              StarShares(level.strong) + " | " + Won(level.human) + " | " + StarShares(level.human) + " |\n";
    }
    return md;
}

// One row for each level, with cells in exactly the order of the header. A value that does not
// exist is left empty, where the Markdown page has a dash, so that number columns hold nothing but
// numbers.
std::string CsvReport(const Summary& summary) {
    std::string csv =
        "level,bricks,rows,highest,start_balls,attempts,wins,win_rate,timeouts,errors,mean_turns,mean_stars,"
        "passed,"
        "problem,stars0,stars1,stars2,stars3,human_attempts,human_wins,human_stars0,human_stars1,human_"
        "stars2,"
        "human_stars3\n";
    for (const LevelTally& level : summary.levels) {
        using S = levelgen::LevelStats;
        auto stat = [&](int S::*field) {
            return level.stats ? std::to_string((*level.stats).*field) : std::string();
        };
        csv += std::to_string(level.level) + "," + stat(&S::bricks) + "," + stat(&S::rows) + "," +
               stat(&S::highest) + "," + stat(&S::startBalls) + ",";
        csv += std::to_string(level.attempts) + "," + std::to_string(level.wins) + ",";
        // The win rate is a share, not a percent: 3 wins of 5 give 0.600. With no attempts the
        // cell stays empty, which also avoids dividing by zero.
        csv += (level.attempts ? Fixed(static_cast<double>(level.wins) / level.attempts, 3) : std::string()) +
               ",";
        csv += std::to_string(level.timeouts) + "," + std::to_string(level.errors) + ",";
        csv += (level.meanTurns ? Fixed(*level.meanTurns, 2) : std::string()) + "," +
               Fixed(level.meanStars, 3) + ",";
        // OneLine comes first, so that a problem text with line breaks does not spread its row
        // over several lines; CsvField then quotes what is left where needed.
        csv += std::string(level.passed ? "1" : "0") + "," + CsvField(OneLine(level.problem, 200));
        // The array has four entries, matching stars0 to stars3 in the header; the human-like
        // bot's four below do the same.
        for (int n : level.strong.stars) csv += "," + std::to_string(n);
        csv += "," + std::to_string(level.human.attempts) + "," + std::to_string(level.human.wins);
        for (int n : level.human.stars) csv += "," + std::to_string(n);
        csv += "\n";
    }
    return csv;
}

// Uses the same note as the Markdown page, so the terminal and the report give the same reasons.
// The result is empty when every level passed.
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
