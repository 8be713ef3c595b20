/*
 * Translates a game between its in-memory record and the JSON text of a match file. Writing copies
 * a RecordData into an ExportRecord and serialises that; reading fills a default ExportRecord, and
 * MakeRawRecord later turns it back into moves. FromJsonText deals with the JSON form only, so bad
 * move notation surfaces at that second step. Each readJson and writeJson pair must agree on its
 * member names.
 */
#include "game/record/ExportRecord.hpp"

#include "game/record/RecordConvert.hpp"

// Stands in the global namespace with GridPoint, where argument-dependent lookup can find it from
// the JSON helpers.
void readJson(const platform::json::Json& in, GridPoint& out)
{
    platform::json::readField(in, "x", out.x);
    platform::json::readField(in, "y", out.y);
}

void writeJson(platform::json::OrderedJson& out, const GridPoint& point)
{
    platform::json::writeField(out, "x", point.x);
    platform::json::writeField(out, "y", point.y);
}

namespace PlayRecord::ExportRecords {

using platform::json::readField;
using platform::json::writeField;

// The cell is stored as notation, so x 5, y 4 becomes "f5"; a column outside 0..7 throws
// std::out_of_range here. The colour is stored as its enumerator's number, so renumbering
// GridState would change what existing files mean.
ExportLog::ExportLog(const Playing::PutGridData& data)
    : PutColor(static_cast<std::int32_t>(data.putColor())),
      Point(RecordConvert::ConvertToReversiRecordFromGrid(data.point())),
      Turn(data.turn()),
      ChangeGrids(data.changeGrids())
{}

Playing::PutGridData ExportLog::MakeGridData() const
{
    // The converter itself lets some bad text through: "z5" gives x -1, "a0" gives y -1 and "a9"
    // gives y 8. The range test below refuses all three.
    const GridPoint point = RecordConvert::ConvertToGridFromReversiRecord(Point);
    // A cell off the board would only fail later, when the game is sent.
    if (point.x < 0 || point.x > 7 || point.y < 0 || point.y > 7)
        throw RecordFormatError("ExportLog: the move \"" + Point + "\" is off the board");
    return Playing::PutGridData(point, static_cast<GridState>(PutColor), Turn, ChangeGrids);
}

ExportRecord::ExportRecord(const Playing::RecordData& data)
    : _myColor(static_cast<std::int32_t>(data.myColor())),
      _otherName(data.otherName()),
      _otherUuid(data.otherUuid()),
      _winnerColor(static_cast<std::int32_t>(data.winnerColor()))
{
    for (const auto& move : data.PutLogList()) _putLogList.emplace_back(move);
}

// One unreadable move throws out of the loop, so the caller gets the whole game or nothing.
Playing::RecordData ExportRecord::MakeRawRecord() const
{
    std::vector<Playing::PutGridData> moves;
    moves.reserve(_putLogList.size());
    for (const auto& log : _putLogList) moves.push_back(log.MakeGridData());
    // The constructor takes the uuid before the name, the reverse of the member order here; both
    // are strings, so a swap would still compile.
    return Playing::RecordData(static_cast<GridState>(_myColor), _otherUuid, _otherName, std::move(moves),
                               static_cast<GridState>(_winnerColor));
}

std::string ExportRecord::ToJsonText() const
{
    return platform::json::writePretty(platform::json::toJson<platform::json::OrderedJson>(*this));
}

ExportRecord ExportRecord::FromJsonText(std::string_view text)
{
    const auto json = platform::json::parse(text);
    // An array or a bare number is valid JSON and passes the parser, so it has to be refused here.
    if (!json.is_object()) throw platform::json::JsonFormatError("match record: not an object");
    ExportRecord record;
    readJson(json, record);
    return record;
}

void readJson(const platform::json::Json& in, ExportLog& out)
{
    readField(in, "PutColor", out.PutColor);
    readField(in, "Point", out.Point);
    readField(in, "Turn", out.Turn);
    readField(in, "ChangeGrids", out.ChangeGrids);
}

void writeJson(platform::json::OrderedJson& out, const ExportLog& log)
{
    writeField(out, "PutColor", log.PutColor);
    writeField(out, "Point", log.Point);
    writeField(out, "Turn", log.Turn);
    writeField(out, "ChangeGrids", log.ChangeGrids);
}

void readJson(const platform::json::Json& in, ExportRecord& out)
{
    readField(in, "_myColor", out._myColor);
    readField(in, "_otherName", out._otherName);
    readField(in, "_otherUuid", out._otherUuid);
    readField(in, "_winnerColor", out._winnerColor);
    readField(in, "_putLogList", out._putLogList);
}

void writeJson(platform::json::OrderedJson& out, const ExportRecord& record)
{
    // The order of these calls sets the member order in the file.
    writeField(out, "_myColor", record._myColor);
    writeField(out, "_otherName", record._otherName);
    writeField(out, "_otherUuid", record._otherUuid);
    writeField(out, "_winnerColor", record._winnerColor);
    writeField(out, "_putLogList", record._putLogList);
}

}  // namespace PlayRecord::ExportRecords
