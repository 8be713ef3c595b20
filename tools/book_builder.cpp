// book_builder: writes the opening book (the JyosekiCSV resource folder) from
// the tab-separated list of named opening lines (columns group, name, moves):
//   book_builder ../shared/data/openings.tsv resources/JyosekiCSV
//
// Each group becomes one pattern; the level file's row 0 lists them in
// priority order. The book is then constructed on the new files, so the
// pattern file carries canonical counts and the compiled file is exactly what
// a construction writes: a first run of the game rewrites them byte for byte.
//
// Orientation: the list is in standard notation (letter = column, digit = row);
// the book reads the letter as the row. We store every move transposed
// ("f5" becomes "e6"), so the book replays each listed line square for square
// and its compiled positions are the very positions a game following the line
// meets (found at the first, untransformed image). Storing the text unchanged
// would also play the same lines: it would hold each line's mirror image
// across the diagonal, the start position is symmetric under that
// transposition, and the lookup tries it among its eight images and maps the
// move back; but an on-line position would then be found at a later image,
// and the compiled file could not be checked against the list directly.
//
// Within a pattern the book plays the first listed continuation of a position,
// so the lines are ordered depth first with the continuation that the most
// named lines go through first (ties in list order): the main line before its
// side lines.

#include "engine/JosekiManager.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Control::AIModule::JosekiManager;

const std::vector<std::string> GROUPS = {"rabbit", "tiger", "cow", "mouse", "other"};

struct Line {
    std::string name;
    std::string moves;  // standard notation
};

bool isStandardMoves(const std::string& moves)
{
    if (moves.empty() || moves.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < moves.size(); i += 2)
        if (moves[i] < 'a' || moves[i] > 'h' || moves[i + 1] < '1' || moves[i + 1] > '8') return false;
    return true;
}

std::map<std::string, std::vector<Line>> readLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::map<std::string, std::vector<Line>> groups;
    std::string text;
    for (int lineNo = 1; std::getline(in, text); ++lineNo) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (lineNo == 1 || text.empty()) continue;
        std::vector<std::string> cols;
        std::stringstream ss(text);
        for (std::string col; std::getline(ss, col, '\t');) cols.push_back(col);
        if (cols.size() != 3 || !isStandardMoves(cols[2]))
            throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": expected group, name and moves");
        if (std::find(GROUPS.begin(), GROUPS.end(), cols[0]) == GROUPS.end())
            throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": unknown group " + cols[0]);
        groups[cols[0]].push_back({cols[1], cols[2]});
    }
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return groups;
}

// Depth first, the branch with the most lines first, ties by first appearance.
void orderLines(std::vector<Line>& lines)
{
    std::map<std::string, std::pair<int, std::size_t>> prefix;  // lines through it, first line index
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t len = 2; len <= lines[i].moves.size(); len += 2) {
            auto [it, added] = prefix.try_emplace(lines[i].moves.substr(0, len), 0, i);
            ++it->second.first;
        }
    const auto before = [&](const Line& a, const Line& b) {
        std::size_t k = 0;
        while (k < a.moves.size() && k < b.moves.size() && a.moves.compare(k, 2, b.moves, k, 2) == 0) k += 2;
        if (k == b.moves.size()) return false;
        if (k == a.moves.size()) return true;
        const auto& pa = prefix.at(a.moves.substr(0, k + 2));
        const auto& pb = prefix.at(b.moves.substr(0, k + 2));
        if (pa.first != pb.first) return pa.first > pb.first;
        return pa.second < pb.second;
    };
    std::stable_sort(lines.begin(), lines.end(), before);
}

// Standard "f5" (column f, row 5) in the book's letter-as-row reading: "e6".
std::string toBookNotation(const std::string& moves)
{
    std::string book(moves.size(), ' ');
    for (std::size_t i = 0; i < moves.size(); i += 2) {
        book[i] = static_cast<char>('a' + (moves[i + 1] - '1'));
        book[i + 1] = static_cast<char>('1' + (moves[i] - 'a'));
    }
    return book;
}

int standardSquare(const std::string& moves, std::size_t move)
{
    return (moves[2 * move + 1] - '1') * 8 + (moves[2 * move] - 'a');
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int build(const std::string& tsv, const std::string& out)
{
    auto groups = readLines(tsv);
    std::filesystem::create_directories(out);

    std::vector<JosekiManager::Row> patternRows;
    std::size_t lineCount = 0;
    for (const std::string& group : GROUPS) {
        auto& lines = groups[group];
        if (lines.empty()) throw std::runtime_error("no lines in group " + group);
        orderLines(lines);
        JosekiManager::Row row{group, "0", std::to_string(lines.size()) + " named lines (letter = row)"};
        for (const Line& line : lines) row.push_back(toBookNotation(line.moves));
        patternRows.push_back(std::move(row));
        lineCount += lines.size();
    }
    JosekiManager::save_csv(out + JosekiManager::LEVEL_FILENAME, std::vector<JosekiManager::Row>{GROUPS});
    JosekiManager::save_csv(out + JosekiManager::PATTERN_FILENAME, patternRows);
    JosekiManager::save_csv(out + JosekiManager::COMPILED_FILENAME, std::vector<std::string>{});

    JosekiManager book(out, 0);

    int faults = 0;
    for (const std::string& group : GROUPS) {
        for (const Line& line : groups[group]) {
            const auto entries = book.compile(toBookNotation(line.moves));
            bool whole = entries.size() == line.moves.size() / 2;
            for (std::size_t i = 0; whole && i < entries.size(); ++i)
                whole = entries.at(4 + static_cast<int>(i)).pos == std::to_string(standardSquare(line.moves, i));
            if (!whole) {
                std::cerr << "book_builder: " << group << " line " << line.name << " (" << line.moves
                          << ") does not replay whole\n";
                ++faults;
            }
        }
    }

    const char* const files[] = {JosekiManager::LEVEL_FILENAME, JosekiManager::PATTERN_FILENAME,
                                 JosekiManager::COMPILED_FILENAME};
    std::vector<std::string> written;
    for (const char* f : files) written.push_back(fileBytes(out + f));
    JosekiManager again(out, 0);
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (fileBytes(out + files[i]) != written[i]) {
            std::cerr << "book_builder: a second construction changed " << files[i] << "\n";
            ++faults;
        }
    }
    if (faults > 0) return 1;

    const auto compiledRows = JosekiManager::open_csv(out + JosekiManager::COMPILED_FILENAME).size();
    std::cout << "book: " << GROUPS.size() << " patterns, " << lineCount << " lines, " << compiledRows
              << " compiled rows in " << out << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app{"book_builder: writes the opening book's CSV files from a list of named opening lines"};
    app.set_version_flag("--version", std::string("book_builder ") + OSTREL_VERSION);
    std::string tsv, out;
    app.add_option("lines", tsv, "tab-separated opening lines (group, name, moves in standard notation)")->required();
    app.add_option("out", out, "book folder to write (e.g. resources/JyosekiCSV)")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    try {
        return build(tsv, out);
    } catch (const std::exception& e) {
        std::cerr << "book_builder: " << e.what() << "\n";
        return 1;
    }
}
