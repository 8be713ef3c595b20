#pragma once
// The holder of a game's record while it is played and when it is handed on
// to the result screen, the replay or the unsent-result buffer; they share
// the one record.

#include "foundation/GridState.hpp"
#include "game/record/RecordData.hpp"

#include <memory>
#include <string>

namespace PlayRecord {

class MatchRecorder {
public:
    // A new record with no moves and winner Undefined.
    MatchRecorder(GridState myColor, std::string otherUuid, std::string otherName);
    explicit MatchRecorder(std::shared_ptr<Playing::RecordData> recordData);

    Playing::RecordData& RecordData() const { return *_recordData; }
    GridState MyColor() const { return _myColor; }

private:
    std::shared_ptr<Playing::RecordData> _recordData;
    GridState _myColor;
};

}  // namespace PlayRecord
