#pragma once
// A typed face over the room's property table, as PlayerPropertyWrapper is
// over a player's. The one list of room keys: "Win" (winner, by the master at
// the end), "BT"/"WT" (clocks, by the master), "PC"/"PP" (the last move, by
// the mover), "RS" (room state, the one key the lobby sees) and "MC" (the
// creator's colour).

#include "foundation/GridState.hpp"
#include "game/core/PutStoneInfo.hpp"
#include "game/customproperty/RoomState.hpp"
#include "game/customproperty/WrapPropertyKey.hpp"
#include "platform/room/RoomTypes.hpp"

#include <memory>

namespace CustomProperty {

class RoomPropertyWrapper {
public:
    // Over a new empty table.
    RoomPropertyWrapper();
    explicit RoomPropertyWrapper(platform::room::PropertyTable& table);

    GridState WinnerColor() const;
    void WinnerColor(GridState value);
    float BlackTime() const;
    void BlackTime(float value);
    float WhiteTime() const;
    void WhiteTime(float value);
    GameMain::GameProcess::DataType::PutStoneInfo PutStoneInfo() const;
    void PutStoneInfo(const GameMain::GameProcess::DataType::PutStoneInfo& value);
    CustomProperty::RoomState RoomState() const;
    void RoomState(CustomProperty::RoomState value);
    GridState MasterColor() const;
    void MasterColor(GridState value);

    platform::room::PropertyTable& ToHashTable() { return *_currentHashtable; }

    // A new room's table. "Win" starts Undefined, meaning no result yet, so a
    // draw (None) is never mistaken for an unfinished game; "PC"/"PP" come
    // with the first move.
    static RoomPropertyWrapper InitialBuild(GridState masterColor);

    static const WrapPropertyKey<GridState>& WinnerColorKey();
    static const WrapPropertyKey<float>& BlackTimeKey();
    static const WrapPropertyKey<float>& WhiteTimeKey();
    static const WrapPropertyKey<GridState>& PutStoneColorKey();
    static const WrapPropertyKey<int>& PutStonePositionKey();
    static const WrapPropertyKey<CustomProperty::RoomState>& RoomStateKey();
    static const WrapPropertyKey<GridState>& MasterColorKey();

private:
    std::shared_ptr<platform::room::PropertyTable> _owned;
    platform::room::PropertyTable* _currentHashtable;
};

}  // namespace CustomProperty
