/*
 * Maps a cell to its move text and back through one table of column letters. The two directions
 * check different things: writing refuses a bad column but not a bad row, and reading refuses a
 * non-digit row but returns -1 for an unknown letter, so callers must range-check the cell.
 */
#include "game/record/RecordConvert.hpp"

#include <algorithm>

namespace PlayRecord::ExportRecords {

std::string RecordConvert::ConvertToReversiRecordFromGrid(GridPoint grid)
{
    if (grid.x < 0 || grid.x >= static_cast<int>(ReversiRecordHorizontalOutputs.size()))
        throw std::out_of_range("RecordConvert: column " + std::to_string(grid.x) + " is off the board");
    return ReversiRecordHorizontalOutputs[static_cast<std::size_t>(grid.x)] + std::to_string(grid.y + 1);
}

GridPoint RecordConvert::ConvertToGridFromReversiRecord(std::string_view record)
{
    if (record.size() < 2) throw RecordFormatError("RecordConvert: a move needs two characters");
    const auto* letter =
        std::find(ReversiRecordHorizontalOutputs.begin(), ReversiRecordHorizontalOutputs.end(), record[0]);
    const int x = letter == ReversiRecordHorizontalOutputs.end()
        ? -1
        : static_cast<int>(letter - ReversiRecordHorizontalOutputs.begin());
    if (record[1] < '0' || record[1] > '9') throw RecordFormatError("RecordConvert: the row is not a digit");
    // Characters after the second are ignored, so "f10" reads as x 5, y 0.
    return GridPoint(x, record[1] - '0' - 1);
}

}  // namespace PlayRecord::ExportRecords
