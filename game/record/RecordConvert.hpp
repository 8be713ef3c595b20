#pragma once
// The move notation of the game's records: column letter 'a'..'h', then the
// row number 1..8 ("f5" is x 5, y 4).

#include "game/core/GridPoint.hpp"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace PlayRecord::ExportRecords {

// Move text that cannot be read.
class RecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RecordConvert {
public:
    static constexpr std::array<char, 8> ReversiRecordHorizontalOutputs = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};

    // Letter of grid.x, then grid.y + 1 in decimal; a column outside 0..7
    // raises std::out_of_range.
    static std::string ConvertToReversiRecordFromGrid(GridPoint grid);
    // x = the letter's column (-1 for any other character), y = the digit - 1;
    // a second character that is not a digit, or a text shorter than two
    // characters, raises RecordFormatError.
    static GridPoint ConvertToGridFromReversiRecord(std::string_view record);
};

}  // namespace PlayRecord::ExportRecords
