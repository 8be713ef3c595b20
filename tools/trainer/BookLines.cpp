/*
 * Turns the book's rows into distinct lines of squares by replaying each move string from the
 * start position, so that every square kept was legal when it was played.
 */
#include "BookLines.hpp"

#include "Position.hpp"

#include "engine/JosekiManager.hpp"

#include <algorithm>
#include <set>

namespace tools::trainer {

BookLines BookLines::load(const std::string& bookDir)
{
    return parse(
        Control::AIModule::JosekiManager::open_csv(bookDir + Control::AIModule::JosekiManager::PATTERN_FILENAME));
}

BookLines BookLines::parse(const std::vector<std::vector<std::string>>& patternRows)
{
    BookLines book;
    std::set<std::vector<int>> seen;
    for (const auto& row : patternRows) {
        // Move strings start at the fourth field; shorter rows yield nothing.
        for (std::size_t f = 3; f < row.size(); ++f) {
            const std::string& text = row[f];
            std::vector<int> line;
            Position p = Position::start();
            for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
                const int r = text[i] - 'a', c = text[i + 1] - '1';
                if (r < 0 || r > 7 || c < 0 || c > 7) break;
                // "f5" gives r = 5, c = 4 and square 44.
                const int sq = r * 8 + c;
                // The strings do not write passes, so a side without a move is passed over here.
                if (!p.moves()) p = p.passed();
                if (!((p.moves() >> sq) & 1)) break;
                p = p.play(sq);
                line.push_back(sq);
            }
            // Strings that differ only after their break point shrink to the same line, which is
            // kept once.
            if (!line.empty() && seen.insert(line).second) book._lines.push_back(std::move(line));
        }
    }
    return book;
}

}  // namespace tools::trainer
