#pragma once
// The opponent is a person in the room. Both phones run one each: it fetches
// the opponent's profile, counts the "CheckResponse" calls of the members,
// writes the game-start record with the colours of "MC", and enters
// "GameMain" only once every member's game scene is ready ("LoadEnd").

#include "foundation/GridState.hpp"
#include "foundation/net/IUserApiAccess.hpp"
#include "game/matching/process/ICheckResponse.hpp"
#include "game/matching/process/IMatchProcess.hpp"
#include "platform/room/RoomClient.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Matching {

class OtherMatchProcess final : public IMatchProcess, public ICheckResponse {
public:
    // client: this phone's room client, in the room with otherPlayer; it must
    // outlive the process (both live as long as the matchmaking scene).
    OtherMatchProcess(platform::room::RoomClient& client, platform::room::RoomPlayerPtr otherPlayer,
                      std::shared_ptr<Network::Api::IUserApiAccess> userApiAccess, int memberLimit, float beforeRate);

    platform::Task<AppearOtherResult> AppearOther(platform::CancellationToken token) override;
    void MakeGameSettings(std::string otherName) override;
    // Every member's "CheckResponse" has arrived, and the phone is still in a
    // full room with them.
    bool CanPlayGame() override;
    void LoadGameScene(platform::CancellationToken token) override;

    // Marks the sender's place in the room's player list; a sender not in the
    // room changes nothing.
    void ReceiveRpcResponse(const std::string& sendUuid) override;

    // The colour of the last MakeGameSettings (Undefined before).
    GridState MyColor() const { return _myColor; }
    int OtherAvatarId() const { return _otherAvatarId; }

private:
    platform::room::RoomClient& _client;
    std::shared_ptr<Network::Api::IUserApiAccess> _userApiAccess;
    std::vector<bool> _isArriveResponse;
    float _beforeRate;
    platform::room::RoomPlayerPtr _otherPlayer;
    int _otherAvatarId;
    std::optional<UserData> _matchOtherData;
    GridState _myColor = GridState::Undefined;
    float _otherBeforeRate = UserData::Profile::DefaultRate;
};

}  // namespace Matching
