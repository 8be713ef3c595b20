#pragma once
// The online game's own drop and return: the app going to the background
// drops the room connection, its return rejoins the room. A reconnect that
// is already under way counts as started; success or failure is decided by
// its outcome (back in the room, the rejoin refused, or a time-out). While
// it lives it also asks for a reconnect every 2 s when the connection is gone.

#include "platform/reactive/Subject.hpp"
#include "platform/room/RoomClient.hpp"
#include "platform/room/RoomListener.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace platform {
class AppContext;
}

namespace GameMain::Connection {

class ReJoinProcess final : private platform::room::RoomListener {
public:
    static constexpr double PollSecond = 2.0;
    static constexpr double RecoverWaitSecond = 1.0;
    // Game seconds a rejoin may take before it counts as failed.
    static constexpr double ReJoinTimeoutSecond = 10.0;

    // Starts the connection poll; `token` ends it (and a waiting rejoin) with the scene.
    ReJoinProcess(platform::AppContext& context, platform::room::RoomClient& client, platform::CancellationToken token);
    ~ReJoinProcess() override;
    ReJoinProcess(const ReJoinProcess&) = delete;
    ReJoinProcess& operator=(const ReJoinProcess&) = delete;

    // Raised once back in the room.
    platform::Observable<platform::Unit> OnReJoinSucceed() const { return _reJoinSucceedSubject.asObservable(); }
    platform::Observable<platform::Unit> OnReJoinFailed() const { return _reJoinFailedSubject.asObservable(); }

    // In a room: disconnect and remember that this phone dropped itself.
    void Disconnect();
    // After this phone dropped itself: try to get back (not twice at once).
    void Recover();
    // A rejoin of the app's return is under way.
    bool Reconnecting() const { return _reconnecting; }
    // Ends the poll and any rejoin under way.
    void Dispose();

private:
    void rejoinFailed(platform::room::RoomErrorCode, const std::string&) override { _rejoinRefused = true; }

    platform::Task<void> BootCheckConnectState(platform::CancellationToken token);
    platform::Task<void> TryReconnect(platform::CancellationToken token);
    // Asks for a reconnect and rejoin when the link is gone.
    void AskReconnect();

    platform::AppContext* _context;
    platform::room::RoomClient* _client;
    platform::CancellationSource _cancellation;
    bool _isSelfDisconnected = false;
    bool _reconnecting = false;
    bool _rejoinRefused = false;
    platform::Subject<platform::Unit> _reJoinSucceedSubject;
    platform::Subject<platform::Unit> _reJoinFailedSubject;
    platform::room::RoomClient::Registration _subscription;
};

}  // namespace GameMain::Connection
