/*
 * Starts a new game record or adopts an existing one, and copies the user's colour out of it once.
 * The first constructor delegates to the second, so both paths pass the null check.
 */
#include "game/record/MatchRecorder.hpp"

#include "foundation/ArgumentErrors.hpp"

namespace PlayRecord {

MatchRecorder::MatchRecorder(GridState myColor, std::string otherUuid, std::string otherName)
    : MatchRecorder(std::make_shared<Playing::RecordData>(myColor, std::move(otherUuid), std::move(otherName),
                                                          GridState::Undefined))
{}

MatchRecorder::MatchRecorder(std::shared_ptr<Playing::RecordData> recordData) : _recordData(std::move(recordData))
{
    if (!_recordData) throw ArgumentNullError("recordData");
    _myColor = _recordData->myColor();
}

}  // namespace PlayRecord
