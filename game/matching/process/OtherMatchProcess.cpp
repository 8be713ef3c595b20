/*
 * Plays the match against another person in the room. AppearOther keeps the fetched profile and
 * rating, ReceiveRpcResponse collects the arrival flags that CanPlayGame checks together with the
 * room, and LoadGameScene announces this phone and waits for the others. Order matters:
 * MakeGameSettings reads the rating AppearOther stored, and LoadGameScene copies the colour
 * MakeGameSettings put in _myColor.
 */
#include "game/matching/process/OtherMatchProcess.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/GridStateHelper.hpp"
#include "foundation/LoadScreenController.hpp"
#include "foundation/SceneChanger.hpp"
#include "game/customproperty/PlayerPropertyWrapper.hpp"
#include "game/customproperty/RoomPropertyWrapper.hpp"
#include "game/matching/process/FetchedProfile.hpp"
#include "game/matching/process/GameSceneLoad.hpp"
#include "game/scene/GameMainScene.hpp"
#include "game/settings/GameSettings.hpp"

#include <algorithm>

namespace Matching {

using CustomProperty::InvalidCastError;
using CustomProperty::PlayerPropertyWrapper;
using CustomProperty::RoomPropertyWrapper;
using platform::room::PropertyTable;
using platform::room::RoomClient;

namespace {

// A value of another type than ours comes from a peer's bad write; it reads
// as the key's "absent" value instead of throwing.
template <class T>
T ReadOrAbsent(const CustomProperty::WrapPropertyKey<T>& key, const PropertyTable& table)
{
    try {
        return key.GetProperty(table);
    } catch (const InvalidCastError&) {
        return key.failedReturnValue();
    }
}

// Undefined, which RoomMasterColor gives without a room, fails this test and so keeps CanPlayGame
// false.
bool IsPlayingColor(GridState color)
{
    return color == GridState::White || color == GridState::Black;
}

GridState RoomMasterColor(const RoomClient& client)
{
    const auto room = client.room();
    if (!room) return GridState::Undefined;
    return ReadOrAbsent(RoomPropertyWrapper::MasterColorKey(), room->customProperties());
}

// Looks the opponent up again by actor, because the pointer kept since construction may describe a
// player who has left or gone inactive.
bool InFullRoomWith(const RoomClient& client, const platform::room::RoomPlayerPtr& other, int memberLimit)
{
    const auto room = client.room();
    if (!room || !other || room->playerCount() != memberLimit) return false;
    const auto stillThere = room->player(other->actor);
    return stillThere && !stillThere->isInactive;
}

bool EveryPlayerLoaded(const RoomClient& client, int memberLimit)
{
    const auto room = client.room();
    // The count comes first because all_of judges only those still listed: with a limit of 2 and
    // one player left, that player's flag alone would pass.
    if (!room || room->playerCount() != memberLimit) return false;
    return std::all_of(room->players().begin(), room->players().end(), [](const auto& player) {
        return !player->isInactive && ReadOrAbsent(PlayerPropertyWrapper::IsFinishedLoadSceneKey(), player->properties);
    });
}

}  // namespace

// Members are initialised in the order the class declares them, so _otherPlayer is set before
// _otherAvatarId reads it; the parameter has been moved from by then. A negative memberLimit gives
// zero flags instead of a huge size.
OtherMatchProcess::OtherMatchProcess(RoomClient& client, platform::room::RoomPlayerPtr otherPlayer,
                                     std::shared_ptr<Network::Api::IUserApiAccess> userApiAccess, int memberLimit,
                                     float beforeRate)
    : _client(client),
      _userApiAccess(std::move(userApiAccess)),
      _isArriveResponse(static_cast<std::size_t>(std::max(memberLimit, 0)), false),
      _beforeRate(beforeRate),
      _otherPlayer(std::move(otherPlayer)),
      _otherAvatarId(_otherPlayer ? ReadOrAbsent(PlayerPropertyWrapper::AvatarIdKey(), _otherPlayer->properties)
                                  : PlayerPropertyWrapper::AvatarIdKey().failedReturnValue())
{}

platform::Task<AppearOtherResult> OtherMatchProcess::AppearOther(platform::CancellationToken token)
{
    const std::string otherUuid = _otherPlayer ? _otherPlayer->name : std::string();
    // A copy in the coroutine's frame keeps the API object alive across the await.
    const auto api = _userApiAccess;
    const auto reply = co_await api->GetUserData(otherUuid, std::nullopt, token);
    // A cancelled request answers as a failed one; it is a cancellation here, not an error to show.
    token.throwIfCancellationRequested();
    std::optional<UserData> other = ReadFetchedProfile(reply, otherUuid);
    if (!other) co_return AppearOtherResult{false, EmptyOpponent()};
    // The server keeps no avatars: the opponent's comes from the room.
    other->UserProfile()->SetAvatarId(_otherAvatarId);
    // Reached only on success: a failed fetch leaves the opponent unset and the rating at its
    // default.
    _matchOtherData = other;
    _otherBeforeRate = other->UserProfile()->Rate();
    co_return AppearOtherResult{true, *other};
}

void OtherMatchProcess::MakeGameSettings(std::string otherName)
{
    const GridState masterColor = RoomMasterColor(_client);
    // Both phones read the same master colour and only the master keeps it as it is. If it is
    // White, the master plays White and the other phone plays the flipped colour.
    _myColor = _client.isMasterClient() ? masterColor : GridStateHelper::GetFlipState(masterColor);
    Settings::GameSettings::Create(Settings::GameSettings::GameMode::Multi, _otherPlayer ? _otherPlayer->name : "",
                                   std::move(otherName), _myColor, SettingData::AiLevel::AiParameter::Invalid(),
                                   _beforeRate, _otherBeforeRate);
}

bool OtherMatchProcess::CanPlayGame()
{
    const bool allArrived = std::all_of(_isArriveResponse.begin(), _isArriveResponse.end(), [](bool v) { return v; });
    const int memberLimit = static_cast<int>(_isArriveResponse.size());
    // The game needs both players in the room and colours to play.
    return allArrived && InFullRoomWith(_client, _otherPlayer, memberLimit) && IsPlayingColor(RoomMasterColor(_client));
}

void OtherMatchProcess::ReceiveRpcResponse(const std::string& sendUuid)
{
    // The sender is matched by player name, which holds the uuid, as in AppearOther. The flag set
    // is the one at the sender's place in the list, so a repeated call from the same place counts
    // once, and a place beyond the member limit is ignored.
    const auto room = _client.room();
    if (!room) return;
    const auto& players = room->players();
    const auto sender =
        std::find_if(players.begin(), players.end(), [&](const auto& player) { return player->name == sendUuid; });
    if (sender == players.end()) return;
    const auto position = static_cast<std::size_t>(sender - players.begin());
    if (position < _isArriveResponse.size()) _isArriveResponse[position] = true;
}

void OtherMatchProcess::LoadGameScene(platform::CancellationToken token)
{
    // Tested before the overlay goes up, since no change would follow to take it down again.
    if (token.isCancellationRequested()) return;
    GenericUIParts::LoadScreenController::SetActive(true);
    // The actions may run after this process is gone: they hold copies, not this.
    RoomClient* client = &_client;
    const int memberLimit = static_cast<int>(_isArriveResponse.size());
    const GridState myColor = _myColor;
    const std::optional<UserData> other = _matchOtherData;
    // The finish condition covers this phone too, so it relies on the loaded flag that the next
    // action writes. The room client is held by pointer and must stay alive until the change has
    // ended.
    RunGameSceneChange(Utility::SceneChanger::LoadSceneWithFinishCondition(
        SceneNames::GameMain, [client, memberLimit] { return EveryPlayerLoaded(*client, memberLimit); },
        [client, myColor] {
            // Only the keys that change: the rest of the table is the room's.
            PlayerPropertyWrapper change;
            change.IsFinishedLoadScene(true);
            change.PlayerColor(myColor);
            client->setLocalPlayerProperties(change.ToHashTable());
        },
        [other] { EnterGameScene(other); }, std::move(token)));
}

}  // namespace Matching
