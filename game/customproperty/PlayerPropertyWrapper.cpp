/*
 * Reads and writes one player's entries in a room property table through typed keys. Each key
 * couples an entry's name with the value read when the entry is absent, and the getter and setter
 * of a property share that key, so name, type and fallback stay in step. The keys are
 * function-local statics, built on first use and then shared by all wrappers.
 */
#include "game/customproperty/PlayerPropertyWrapper.hpp"

namespace CustomProperty {

using platform::room::PropertyTable;

const WrapPropertyKey<bool>& PlayerPropertyWrapper::IsFinishedLoadSceneKey()
{
    static const WrapPropertyKey<bool> key("LoadEnd", false);
    return key;
}

const WrapPropertyKey<bool>& PlayerPropertyWrapper::IsFinishedBattleKey()
{
    static const WrapPropertyKey<bool> key("BattleEnd", false);
    return key;
}

const WrapPropertyKey<GridState>& PlayerPropertyWrapper::PlayerColorKey()
{
    static const WrapPropertyKey<GridState> key("Color", GridState::Undefined);
    return key;
}

const WrapPropertyKey<int>& PlayerPropertyWrapper::AvatarIdKey()
{
    static const WrapPropertyKey<int> key("AvaId", -1);
    return key;
}

// The raw pointer aims into the shared table, so a copy of this wrapper works on the same table
// and keeps it alive.
PlayerPropertyWrapper::PlayerPropertyWrapper()
    : _owned(std::make_shared<PropertyTable>()), _currentHashtable(_owned.get())
{}

// Borrows the table: _owned stays empty, and the table must outlive the wrapper.
PlayerPropertyWrapper::PlayerPropertyWrapper(PropertyTable& table) : _currentHashtable(&table) {}

bool PlayerPropertyWrapper::IsFinishedLoadScene() const
{
    return IsFinishedLoadSceneKey().GetProperty(*_currentHashtable);
}
void PlayerPropertyWrapper::IsFinishedLoadScene(bool value)
{
    IsFinishedLoadSceneKey().SetProperty(*_currentHashtable, value);
}
bool PlayerPropertyWrapper::IsFinishedBattle() const
{
    return IsFinishedBattleKey().GetProperty(*_currentHashtable);
}
void PlayerPropertyWrapper::IsFinishedBattle(bool value)
{
    IsFinishedBattleKey().SetProperty(*_currentHashtable, value);
}
GridState PlayerPropertyWrapper::PlayerColor() const
{
    return PlayerColorKey().GetProperty(*_currentHashtable);
}
void PlayerPropertyWrapper::PlayerColor(GridState value)
{
    PlayerColorKey().SetProperty(*_currentHashtable, value);
}
int PlayerPropertyWrapper::AvatarId() const
{
    return AvatarIdKey().GetProperty(*_currentHashtable);
}
void PlayerPropertyWrapper::AvatarId(int value)
{
    AvatarIdKey().SetProperty(*_currentHashtable, value);
}

// Writes all four entries, so InitialBuild(7) yields a table whose "AvaId" is 7 and whose other
// entries are present, not merely defaulted.
PlayerPropertyWrapper PlayerPropertyWrapper::InitialBuild(int avatarId)
{
    PlayerPropertyWrapper wrapper;
    wrapper.IsFinishedLoadScene(false);
    wrapper.IsFinishedBattle(false);
    wrapper.PlayerColor(GridState::Undefined);
    wrapper.AvatarId(avatarId);
    return wrapper;
}

}  // namespace CustomProperty
