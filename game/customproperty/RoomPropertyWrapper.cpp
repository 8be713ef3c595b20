/*
 * Reads and writes the room's shared entries (result, clocks, last move, room state, creator's
 * colour) through typed keys. Each accessor goes through the key that holds the entry's short name
 * and its fallback, so a reader of an incomplete table gets that fallback and not an error. The
 * last move is the one property spread over two entries, and its accessors join and split them.
 */
#include "game/customproperty/RoomPropertyWrapper.hpp"

namespace CustomProperty {

using GameMain::GameProcess::DataType::PutStoneInfo;
using platform::room::PropertyTable;

namespace {
// Each side's clock in a new room, in seconds: 300 is five minutes.
constexpr float InitialClockSeconds = 300.0f;
}

const WrapPropertyKey<GridState>& RoomPropertyWrapper::WinnerColorKey()
{
    static const WrapPropertyKey<GridState> key("Win", GridState::Undefined);
    return key;
}

const WrapPropertyKey<float>& RoomPropertyWrapper::BlackTimeKey()
{
    // A clock that was never written reads as -1, which a new room's 300 and a run-out clock's 0
    // cannot be confused with.
    static const WrapPropertyKey<float> key("BT", -1.0f);
    return key;
}

const WrapPropertyKey<float>& RoomPropertyWrapper::WhiteTimeKey()
{
    static const WrapPropertyKey<float> key("WT", -1.0f);
    return key;
}

const WrapPropertyKey<GridState>& RoomPropertyWrapper::PutStoneColorKey()
{
    static const WrapPropertyKey<GridState> key("PC", GridState::Undefined);
    return key;
}

const WrapPropertyKey<int>& RoomPropertyWrapper::PutStonePositionKey()
{
    static const WrapPropertyKey<int> key("PP", -1);
    return key;
}

const WrapPropertyKey<RoomState>& RoomPropertyWrapper::RoomStateKey()
{
    static const WrapPropertyKey<CustomProperty::RoomState> key("RS", CustomProperty::RoomState::Undefined);
    return key;
}

const WrapPropertyKey<GridState>& RoomPropertyWrapper::MasterColorKey()
{
    static const WrapPropertyKey<GridState> key("MC", GridState::Undefined);
    return key;
}

// Copies share this table through _owned, which keeps the pointer valid when InitialBuild returns
// its wrapper by value.
RoomPropertyWrapper::RoomPropertyWrapper() : _owned(std::make_shared<PropertyTable>()), _currentHashtable(_owned.get())
{}

RoomPropertyWrapper::RoomPropertyWrapper(PropertyTable& table) : _currentHashtable(&table) {}

GridState RoomPropertyWrapper::WinnerColor() const
{
    return WinnerColorKey().GetProperty(*_currentHashtable);
}
void RoomPropertyWrapper::WinnerColor(GridState value)
{
    WinnerColorKey().SetProperty(*_currentHashtable, value);
}
float RoomPropertyWrapper::BlackTime() const
{
    return BlackTimeKey().GetProperty(*_currentHashtable);
}
void RoomPropertyWrapper::BlackTime(float value)
{
    BlackTimeKey().SetProperty(*_currentHashtable, value);
}
float RoomPropertyWrapper::WhiteTime() const
{
    return WhiteTimeKey().GetProperty(*_currentHashtable);
}
void RoomPropertyWrapper::WhiteTime(float value)
{
    WhiteTimeKey().SetProperty(*_currentHashtable, value);
}

// The halves are read independently. With neither entry present the result is (Undefined, -1), the
// pair PutStoneInfoHelper::IsDefault recognises as no move.
PutStoneInfo RoomPropertyWrapper::PutStoneInfo() const
{
    return {PutStoneColorKey().GetProperty(*_currentHashtable), PutStonePositionKey().GetProperty(*_currentHashtable)};
}

// The parameter type is spelled out in full because, from here on, the plain name finds the member
// functions called PutStoneInfo. The same holds for CustomProperty::RoomState in this class.
void RoomPropertyWrapper::PutStoneInfo(const GameMain::GameProcess::DataType::PutStoneInfo& value)
{
    PutStoneColorKey().SetProperty(*_currentHashtable, value.Color);
    PutStonePositionKey().SetProperty(*_currentHashtable, value.Point);
}

RoomState RoomPropertyWrapper::RoomState() const
{
    return RoomStateKey().GetProperty(*_currentHashtable);
}
void RoomPropertyWrapper::RoomState(CustomProperty::RoomState value)
{
    RoomStateKey().SetProperty(*_currentHashtable, value);
}
GridState RoomPropertyWrapper::MasterColor() const
{
    return MasterColorKey().GetProperty(*_currentHashtable);
}
void RoomPropertyWrapper::MasterColor(GridState value)
{
    MasterColorKey().SetProperty(*_currentHashtable, value);
}

// InitialBuild(Black) gives "MC" Black, both clocks 300 and the state Waiting, while
// PutStoneInfo() on it still reads as no move.
RoomPropertyWrapper RoomPropertyWrapper::InitialBuild(GridState masterColor)
{
    RoomPropertyWrapper wrapper;
    wrapper.WinnerColor(GridState::Undefined);
    wrapper.BlackTime(InitialClockSeconds);
    wrapper.WhiteTime(InitialClockSeconds);
    wrapper.RoomState(CustomProperty::RoomState::Waiting);
    wrapper.MasterColor(masterColor);
    return wrapper;
}

}  // namespace CustomProperty
