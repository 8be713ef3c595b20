/*
 * Holds a game as a list of moves and derives the other views from it: the move string, the final
 * disc counts, and a list rebuilt from a move string by replay. The string is cached in
 * _outputLog, so whatever changes _putLogList must also clear that cache. The string carries no
 * colours, so replay works out the mover of each disc from the board.
 */
#include "game/record/RecordData.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/GridStateHelper.hpp"
#include "game/board/GameBoard.hpp"
#include "game/record/RecordConvert.hpp"

#include <stdexcept>

namespace PlayRecord::Playing {

RecordData::RecordData(GridState myColor, std::string otherUuid, std::string otherName, GridState winnerColor)
    : RecordData(myColor, std::move(otherUuid), std::move(otherName), std::vector<PutGridData>{}, winnerColor)
{}

RecordData::RecordData(GridState myColor, std::string otherUuid, std::string otherName,
                       std::vector<PutGridData> putLogList, GridState winnerColor)
    : _putLogList(std::move(putLogList)),
      _myColor(myColor),
      _otherUuid(std::move(otherUuid)),
      _otherName(std::move(otherName)),
      _winnerColor(winnerColor)
{}

RecordData::RecordData(GridState myColor, std::string otherUuid, std::string otherName, std::string_view record,
                       GridState winnerColor)
    : RecordData(myColor, std::move(otherUuid), std::move(otherName), GenerateByGeneralRecord(record), winnerColor)
{}

void RecordData::AddNewRecord(PutGridData data)
{
    _putLogList.push_back(std::move(data));
    _outputLog.reset();
}

const std::string& RecordData::GetGeneralReversiRecordString()
{
    // An unset optional means not built yet; a game without moves caches an empty string, which
    // still counts as built.
    if (!_outputLog) {
        std::string text;
        text.reserve(_putLogList.size() * 2);
        for (const auto& data : _putLogList)
            text += ExportRecords::RecordConvert::ConvertToReversiRecordFromGrid(data.point());
        _outputLog = std::move(text);
    }
    return *_outputLog;
}

void RecordData::CountStoneAtEnd(int& blackCount, int& whiteCount) const
{
    blackCount = 2;
    whiteCount = 2;
    for (const auto& data : _putLogList) {
        const int flipped = static_cast<int>(data.changeGrids().size());
        switch (data.putColor()) {
        case GridState::Black:
            // The mover gains the flipped discs and the one placed. A first Black move that flips
            // one disc gives 2 + 1 + 1 = 4 black and 2 - 1 = 1 white.
            blackCount += flipped + 1;
            whiteCount -= flipped;
            break;
        case GridState::White:
            whiteCount += flipped + 1;
            blackCount -= flipped;
            break;
        // An entry with neither player's colour leaves both counts as they are.
        case GridState::None:
        case GridState::Undefined: break;
        default: throw ArgumentOutOfRangeError("putColor", static_cast<std::int64_t>(data.putColor()));
        }
    }
}

bool RecordData::TakeKeptGame(GridState winner, std::string_view record)
{
    bool changed = winner != _winnerColor;
    // The winner is taken over even when the moves are then kept or the new string is refused.
    _winnerColor = winner;
    if (record.empty() || record == GetGeneralReversiRecordString()) return changed;
    try {
        // The replay fills a separate list that is assigned only on success, so a throw leaves the
        // old moves and their cached string in step.
        _putLogList = GenerateByGeneralRecord(record);
    } catch (const std::exception&) {
        return changed;
    }
    _outputLog.reset();
    return true;
}

std::vector<PutGridData> RecordData::GenerateByGeneralRecord(std::string_view record)
{
    GameBoard board;
    std::vector<PutGridData> moves;
    GridState turnColor = GridState::Black;
    const std::size_t pairs = record.size() / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        const char letter = record[2 * i];
        const char row = record[2 * i + 1];
        // Characters outside 'a'..'h' are not refused here: 'A' gives 65 - 97 = -32, which is left
        // to PutGrid to reject.
        const int x = static_cast<unsigned char>(letter) - 'a';
        if (row < '0' || row > '9') throw ExportRecords::RecordFormatError("move string: the row is not a digit");
        const int y = row - '0' - 1;
        std::vector<GridPoint> flipped;
        if (!board.PutGrid(GridPoint(x, y), turnColor, flipped)) throw std::runtime_error("");
        // The turn number is the zero-based index of the disc, so a pass uses up no number.
        moves.emplace_back(GridPoint(x, y), turnColor, static_cast<std::int32_t>(i), std::move(flipped));
        const GridState next = GridStateHelper::GetFlipState(turnColor);
        // When the other side has no legal square the colour stays, which is how a pass is read
        // from a string that does not mark it.
        if (board.CanPutStoneAll(next)) turnColor = next;
    }
    return moves;
}

}  // namespace PlayRecord::Playing
