#pragma once
// The opening book's move strings as plain lines of squares, for openings of
// self-play games and matches. Read from the book's pattern file; the book's
// notation reads the letter as the row and the digit as the column. A line
// ends at its first move that is not legal.

#include <string>
#include <vector>

namespace tools::trainer {

class BookLines {
public:
    static BookLines load(const std::string& bookDir);
    static BookLines parse(const std::vector<std::vector<std::string>>& patternRows);

    const std::vector<std::vector<int>>& lines() const { return _lines; }

private:
    std::vector<std::vector<int>> _lines;
};

}  // namespace tools::trainer
