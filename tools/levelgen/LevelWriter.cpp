#include "tools/levelgen/LevelWriter.h"

#include <fstream>
#include <system_error>

#include "platform/foundation/Log.h"

namespace levelgen {
namespace {

// Rows from the top down, each left to right; commas between all numbers, a line per row.
template <typename Field>
void AppendList(std::string& text, const std::vector<Row>& rows, Field field) {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        for (int c = 0; c < kColumns; ++c) {
            text += std::to_string(field((*row)[c]));
            const bool last = row + 1 == rows.rend() && c == kColumns - 1;
            if (!last) text += ',';
        }
        text += '\n';
    }
}

}  // namespace

std::string LevelFileName(int number) {
    return "mapdata" + std::to_string(number);
}

std::string LevelText(const Level& level) {
    std::string text;
    AppendList(text, level.rows, [](const Cell& cell) { return cell.key; });
    text += ".\n";
    AppendList(text, level.rows, [](const Cell& cell) { return cell.value; });
    return text;
}

std::string StartBallsText(const std::vector<Level>& levels) {
    std::string text;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i > 0) text += '\n';
        text += std::to_string(levels[i].startBalls);
    }
    return text;
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    // Written beside the target and renamed over it, so an interrupted run never leaves a
    // half level that the game would read as a shorter one.
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            platform::Log::Error("cannot write " + temporary.string());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        platform::Log::Error("cannot replace " + path.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace levelgen
