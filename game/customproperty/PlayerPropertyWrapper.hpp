#pragma once
// A typed face over one player's property table of the room. The wrapper
// holds the very table it was given (the room client's local copy, or a table
// of its own for a change to send): a setter changes it in place and sends
// nothing.

#include "foundation/GridState.hpp"
#include "game/customproperty/WrapPropertyKey.hpp"
#include "platform/room/RoomTypes.hpp"

#include <memory>

namespace CustomProperty {

class PlayerPropertyWrapper {
public:
    // Over a new empty table.
    PlayerPropertyWrapper();
    explicit PlayerPropertyWrapper(platform::room::PropertyTable& table);

    bool IsFinishedLoadScene() const;  // "LoadEnd"
    void IsFinishedLoadScene(bool value);
    bool IsFinishedBattle() const;  // "BattleEnd"
    void IsFinishedBattle(bool value);
    GridState PlayerColor() const;  // "Color"
    void PlayerColor(GridState value);
    int AvatarId() const;  // "AvaId"
    void AvatarId(int value);

    platform::room::PropertyTable& ToHashTable() { return *_currentHashtable; }

    // A player's table at connection: not loaded, not finished, no colour, the avatar.
    static PlayerPropertyWrapper InitialBuild(int avatarId);

    static const WrapPropertyKey<bool>& IsFinishedLoadSceneKey();
    static const WrapPropertyKey<bool>& IsFinishedBattleKey();
    static const WrapPropertyKey<GridState>& PlayerColorKey();
    static const WrapPropertyKey<int>& AvatarIdKey();

private:
    std::shared_ptr<platform::room::PropertyTable> _owned;
    platform::room::PropertyTable* _currentHashtable;
};

}  // namespace CustomProperty
