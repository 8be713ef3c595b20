#pragma once
// The moves of one game with its players and winner, and the move string that
// the REST server stores: two characters per placed disc, no separator, passes
// implied. Reading a move string replays it on a fresh board, so a string
// with an illegal move is refused whole.

#include "foundation/GridState.hpp"
#include "game/record/PutGridData.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PlayRecord::Playing {

class RecordData {
public:
    RecordData(GridState myColor, std::string otherUuid, std::string otherName, GridState winnerColor);
    RecordData(GridState myColor, std::string otherUuid, std::string otherName, std::vector<PutGridData> putLogList,
               GridState winnerColor);
    // Fills the moves from a move string (GenerateByGeneralRecord's errors).
    RecordData(GridState myColor, std::string otherUuid, std::string otherName, std::string_view record,
               GridState winnerColor);

    void AddNewRecord(PutGridData data);
    std::vector<PutGridData> GetPutGridArray() const { return _putLogList; }
    const std::vector<PutGridData>& PutLogList() const { return _putLogList; }

    // Built on first request and kept.
    const std::string& GetGeneralReversiRecordString();

    // Discs after the last move, counted from the start position and each
    // move's flips; a colour outside the four raises ArgumentOutOfRangeError.
    void CountStoneAtEnd(int& blackCount, int& whiteCount) const;

    // Replays a move string from the start position, Black first, passes
    // implied; an odd last character is ignored. A move the board refuses
    // (also a letter outside 'a'..'h' or a row outside 1..8) raises
    // std::runtime_error; a row that is not a digit raises RecordFormatError.
    static std::vector<PutGridData> GenerateByGeneralRecord(std::string_view record);

    // The match's result as another phone's finish left it (the one the room or the server
    // kept): its winner, and its moves in place of these when the move string differs and
    // replays. True when anything changed.
    bool TakeKeptGame(GridState winner, std::string_view record);

    GridState myColor() const { return _myColor; }
    const std::string& otherUuid() const { return _otherUuid; }
    const std::string& otherName() const { return _otherName; }
    // Undefined until the game ends; then White, Black or None for a draw.
    GridState winnerColor() const { return _winnerColor; }
    void winnerColor(GridState value) { _winnerColor = value; }

private:
    std::vector<PutGridData> _putLogList;
    std::optional<std::string> _outputLog;
    GridState _myColor;
    std::string _otherUuid;
    std::string _otherName;
    GridState _winnerColor;
};

}  // namespace PlayRecord::Playing
