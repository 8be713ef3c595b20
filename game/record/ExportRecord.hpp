#pragma once
// The stored form of one game, as the match files hold it: members in this
// order under these names, colours as integers, each move's cell in move
// notation and its flipped cells as {"x", "y"} objects. A member missing from
// a file keeps its default (colour 0, empty text, no moves).

#include "foundation/GridState.hpp"
#include "game/core/GridPoint.hpp"
#include "game/record/PutGridData.hpp"
#include "game/record/RecordData.hpp"
#include "platform/json/Json.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace PlayRecord::ExportRecords {

struct ExportLog {
    std::int32_t PutColor = 0;
    std::string Point;
    std::int32_t Turn = 0;
    std::vector<GridPoint> ChangeGrids;

    ExportLog() = default;
    explicit ExportLog(const Playing::PutGridData& data);

    // The cell read back with RecordConvert (its RecordFormatError); a cell off the
    // board raises RecordFormatError too.
    Playing::PutGridData MakeGridData() const;
};

struct ExportRecord {
    std::int32_t _myColor = 0;
    std::string _otherName;
    std::string _otherUuid;
    std::int32_t _winnerColor = 0;
    std::vector<ExportLog> _putLogList;

    ExportRecord() = default;
    explicit ExportRecord(const Playing::RecordData& data);

    Playing::RecordData MakeRawRecord() const;

    // Indented, as the match files are written.
    std::string ToJsonText() const;
    // Raises platform::json::JsonFormatError for malformed text or a text that
    // is not an object.
    static ExportRecord FromJsonText(std::string_view text);
};

void readJson(const platform::json::Json& in, ExportLog& out);
void writeJson(platform::json::OrderedJson& out, const ExportLog& log);
void readJson(const platform::json::Json& in, ExportRecord& out);
void writeJson(platform::json::OrderedJson& out, const ExportRecord& record);

}  // namespace PlayRecord::ExportRecords

void readJson(const platform::json::Json& in, GridPoint& out);
void writeJson(platform::json::OrderedJson& out, const GridPoint& point);
