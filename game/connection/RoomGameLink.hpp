#pragma once
// The game scene's link to the realtime room of an online match, over the
// phone's room client. Writes carry only the keys they change, so a stale
// local value never overwrites a newer one on the server. The result is
// claimed by a compare-and-set of "Win", so exactly one phone of a match
// uploads it.

#include "game/connection/IGameRoom.hpp"
#include "platform/room/RoomClient.hpp"
#include "platform/room/RoomListener.hpp"

#include <optional>
#include <string>

namespace platform {
class AppContext;
}

namespace GameMain::Connection {

class RoomGameLink final : public IGameRoom, private platform::room::RoomListener {
public:
    // Game seconds the claim of the result waits to learn its outcome: as long
    // as an absent opponent is waited for, so a phone back from a short drop
    // learns the room's result instead of uploading its own.
    static constexpr double ClaimWaitSeconds = 20.0;

    RoomGameLink(platform::AppContext& context, platform::room::RoomClient& client);

    bool IsConnected() const override;
    bool CanSend() const override;
    bool IsMasterClient() const override;
    void SendPutStoneInfo(GameProcess::DataType::PutStoneInfo info, int moveNumber,
                          const std::string& moveString) override;
    void WriteClocks(ClockValues values) override;
    std::optional<ClockValues> ReadClocks() const override;
    platform::Task<bool> ClaimResult(GridState winner, int moveNumber, std::string moveString,
                                     platform::CancellationToken token) override;
    std::optional<GridState> RoomResult() const override;
    std::string RoomResultMoves() const override;
    std::string GameId() const override;
    bool SendForceFinish(GridState winner) override;
    void SetBattleEnd() override;
    bool EveryPlayerLeftBattle() const override;
    void Disconnect() override;

    // Writes a new match id when the room has none; the first writer's stays.
    void EnsureGameId();
    platform::room::RoomClient& Client() const { return *_client; }

private:
    void roomJoined() override;
    void roomPropertiesChanged(const platform::room::PropertyTable& changed) override;
    void setPropertiesFailed(platform::room::PropertyScope scope, const platform::room::PropertyTable& attempted,
                             platform::room::RoomErrorCode code) override;

    // In the room (asking to rejoin while dropped), or the deadline has passed.
    bool InRoomOrAfter(double deadline);
    // The claim's outcome as the local copy of the room tells it, if it does.
    std::optional<bool> ClaimOutcomeFromRoom() const;
    // Out of the room when the claim's wait ends: whether to upload all the same.
    bool GiveUpTheClaim(const std::string& why);
    void StayOutOfTheRoom();
    // The match's id and result as soon as the room holds them, for a phone that loses the room later.
    void KeepWhatTheRoomTells() const;
    const std::string& MyName() const;

    platform::AppContext* _context;
    platform::room::RoomClient* _client;
    platform::room::RoomClient::Registration _subscription;
    bool _claimSent = false;
    std::optional<bool> _claimOutcome;
    bool _claimLost = false;
    platform::room::PropertyTable _claim;
    platform::room::PropertyTable _claimExpected;
    mutable std::string _lastGameId;
    mutable std::optional<GridState> _lastResult;
    mutable std::string _lastResultMoves;
};

}  // namespace GameMain::Connection
