/*
 * Reads and writes the weight tables as comma-separated text and refuses input that is incomplete
 * or out of order. load opens the path and hands the stream to parse, which sets comments aside,
 * skips blank lines, turns each row into integers through parseValues and copies them into the
 * table its letter selects. save runs write on a temporary file and then renames it. parse reads
 * back what write produces, provided no comment holds a line break.
 */
#include "WeightsFile.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tools::trainer {

namespace {

std::runtime_error malformed(int line, const std::string& why)
{
    return std::runtime_error("weights file line " + std::to_string(line) + ": " + why);
}

// std::from_chars skips no blanks and takes no plus sign, so "3, 4" and "+3" throw, as do an empty
// field, a trailing comma and a number beyond 32 bits.
std::vector<std::int32_t> parseValues(const std::string& text, int line)
{
    std::vector<std::int32_t> values;
    const char* p = text.data();
    const char* end = p + text.size();
    for (;;) {
        std::int32_t v = 0;
        const auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc() || next == p) throw malformed(line, "not a 32-bit integer");
        values.push_back(v);
        if (next == end) break;
        if (*next != ',') throw malformed(line, "expected a comma");
        p = next + 1;
    }
    return values;
}

}  // namespace

WeightsFile WeightsFile::parse(std::istream& in)
{
    WeightsFile file;
    // E and W rows are counted apart, so the two kinds may interleave; each count is also the
    // stage that the next row of its kind must carry.
    int evalRows = 0, squareRows = 0, number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '#') {
            file.comments.push_back(line.size() > 1 && line[1] == ' ' ? line.substr(2) : line.substr(1));
            continue;
        }
        if (line.size() < 4 || (line[0] != 'E' && line[0] != 'W') || line[1] != ',')
            throw malformed(number, "expected an E or W row");
        const auto values = parseValues(line.substr(2), number);
        const bool eval = line[0] == 'E';
        int& rows = eval ? evalRows : squareRows;
        const std::size_t width = eval ? 41 : 64;
        if (values.size() != width + 1)
            throw malformed(number, "expected a stage and " + std::to_string(width) + " values");
        // The test against 60 keeps the index below inside the table: a 61st E row numbered 60
        // matches the count and is stopped only here.
        if (values[0] != rows || rows >= 60) throw malformed(number, "stage out of order");
        auto& row = eval ? file.tables.eval_board[static_cast<std::size_t>(rows)]
                         : file.tables.board_linear_regression[static_cast<std::size_t>(rows)];
        for (std::size_t i = 0; i < width; ++i) row[i] = values[i + 1];
        ++rows;
    }
    if (evalRows != 60 || squareRows != 60) throw malformed(number, "expected 60 E rows and 60 W rows");
    return file;
}

WeightsFile WeightsFile::load(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    return parse(in);
}

void WeightsFile::write(std::ostream& out) const
{
    for (const auto& c : comments) out << "# " << c << "\n";
    for (int s = 0; s < 60; ++s) {
        out << "E," << s;
        for (int c = 0; c < 41; ++c)
            out << "," << tables.eval_board[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)];
        out << "\n";
    }
    for (int s = 0; s < 60; ++s) {
        out << "W," << s;
        for (int q = 0; q < 64; ++q)
            out << "," << tables.board_linear_regression[static_cast<std::size_t>(s)][static_cast<std::size_t>(q)];
        out << "\n";
    }
}

void WeightsFile::save(const std::string& path) const
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temp);
        write(out);
        // A full disk may show only when the buffer is flushed, so the stream is tested again
        // before the rename; a throw here leaves the old target as it was.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temp);
    }
    std::filesystem::rename(temp, path);
}

}  // namespace tools::trainer
