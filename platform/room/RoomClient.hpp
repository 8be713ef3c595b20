#pragma once
// One phone's client of the room service. Single-threaded: every call and
// every notification happens on the owning thread (the phone's main thread).
// Incoming events wait in the link until service() dispatches them, once per
// frame; the only effects inside a call are the local property merge and
// notification, and the local run of a buffered remote call.
//
// A property write goes to the link before the local notification runs, so a
// write made from inside that notification reaches the server after the one
// that caused it, and the server's order matches the local one. Writes made
// at the send rate (a value written every frame) wait and go out together
// once per send interval, the latest value of each key; any other request
// takes them along first, so the order still holds.

#include "platform/room/LocalRoom.hpp"
#include "platform/room/RoomLink.hpp"
#include "platform/room/RoomListener.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::room {

struct RpcCall {
    std::int32_t senderActor = 0;
    const RpcArguments& arguments;
};
using RpcMethod = std::function<void(const RpcCall&)>;
using RpcMethods = std::map<std::string, RpcMethod, std::less<>>;

class RoomClient {
    struct Registry;

public:
    // Removes its listener or endpoint when destroyed; safe to outlive the client.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { reset(); }
        void reset();

    private:
        friend class RoomClient;
        Registration(std::weak_ptr<Registry> registry, std::uint64_t id) : registry_(std::move(registry)), id_(id) {}
        std::weak_ptr<Registry> registry_;
        std::uint64_t id_ = 0;
    };

    using LogSink = std::function<void(const std::string&)>;

    explicit RoomClient(std::shared_ptr<RoomTransport> transport);
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    // ---- settings
    void setAutoJoinLobby(bool on) { autoJoinLobby_ = on; }
    bool autoJoinLobby() const { return autoJoinLobby_; }
    void setBackgroundTimeout(std::chrono::milliseconds timeout) { backgroundTimeout_ = timeout; }
    std::chrono::milliseconds backgroundTimeout() const { return backgroundTimeout_; }
    void setLogSink(LogSink sink) { log_ = std::move(sink); }
    // How long writes at the send rate gather before they go out (0: at every service()).
    void setPropertySendInterval(std::chrono::milliseconds interval) { sendInterval_ = interval; }
    // The time the send interval is counted in; steady time unless set.
    void setClock(std::function<RoomTime()> clock) { clock_ = std::move(clock); }

    // ---- connection
    bool connect(const std::string& gameVersion);
    // Not a leave: the server sees a drop. Completes at the next service().
    void disconnect();
    bool reconnectAndRejoin();
    bool joinLobby();

    ClientState state() const { return state_; }
    bool isConnected() const;
    bool inRoom() const { return state_ == ClientState::InRoom; }
    bool isMasterClient() const;
    // The room of the last join, kept through a drop or disconnect for rejoin.
    std::optional<std::string> lastRoomName() const;

    // ---- rooms
    bool createRoom(const std::optional<std::string>& name, const RoomOptions& options);
    bool joinRandomRoom(const PropertyTable& expected, std::int32_t expectedMaxPlayers = 0);
    bool leaveRoom();
    // Null outside a room.
    std::shared_ptr<LocalRoom> room() const { return inRoom() ? room_ : nullptr; }
    bool setRoomAttributes(const RoomAttributes& attributes);
    // Without `expected`: merged and notified locally at once, then relayed.
    // With it: applied (locally too) only once the server confirms.
    bool setRoomProperties(const PropertyTable& properties,
                           const std::optional<PropertyTable>& expected = std::nullopt);
    // Merged and notified locally at once like the plain form; sent at the send rate.
    bool setRoomPropertiesAtSendRate(const PropertyTable& properties);

    // ---- local player (any state; outside a room it is sent at the next join)
    void setPlayerName(const std::string& name);
    RoomPlayerPtr localPlayer() const { return local_; }
    bool setLocalPlayerProperties(const PropertyTable& properties,
                                  const std::optional<PropertyTable>& expected = std::nullopt);

    // ---- remote calls
    // A second endpoint under the same view id replaces the first.
    [[nodiscard]] Registration registerEndpoint(std::int32_t viewId, RpcMethods methods);
    bool rpc(std::int32_t viewId, const std::string& method, const RpcArguments& arguments, RpcTarget target);

    // ---- notifications and frames
    [[nodiscard]] Registration subscribe(RoomListener& listener);
    // The dispatch phase of a frame: everything received, in order.
    void service();
    // True while service() delivers what was received; false inside the local
    // notification of this client's own writes.
    bool dispatching() const { return dispatching_; }
    void setPaused(bool paused);
    bool isPaused() const { return paused_; }

private:
    struct LastRoom {
        std::string name;
        std::int32_t actor = 0;
        std::string token;
    };

    void openLink();
    void dropLink();
    void handle(LinkEvent& event);
    void handle(RoomEvent& event);
    void onJoined(RoomJoinedEvent& joined);
    void onFailed(const OperationFailedEvent& failed);
    void afterReturnToService();
    void invoke(std::int32_t sender, std::int32_t viewId, const std::string& method, const RpcArguments& arguments);
    bool canJoin() const { return state_ == ClientState::Connected || state_ == ClientState::InLobby; }
    void send(RoomRequest request);
    // The writes gathered for the send rate go out now, if any.
    void sendGatheredProperties();
    // A room write without expected values: merged and notified locally, sent now or gathered.
    bool writeRoomProperties(PropertyTable change, bool atSendRate);
    RoomTime now() const;
    void log(const std::string& line) const;
    template <typename F>
    void notify(F&& call);

    std::shared_ptr<RoomTransport> transport_;
    std::unique_ptr<RoomLink> link_;
    std::uint64_t linkGeneration_ = 0;
    ClientState state_ = ClientState::Disconnected;
    ClientState stateBeforeJoin_ = ClientState::Connected;
    bool disconnectPending_ = false;
    bool rejoinPending_ = false;
    bool autoJoinLobby_ = false;
    bool paused_ = false;
    bool dispatching_ = false;
    std::chrono::milliseconds backgroundTimeout_{0};
    std::string gameVersion_;
    std::optional<LastRoom> lastRoom_;
    std::shared_ptr<LocalRoom> room_;
    std::shared_ptr<RoomPlayer> local_;
    PropertyTable changedWhileJoining_;
    PropertyTable gathered_;  // room writes waiting for the send rate
    std::chrono::milliseconds sendInterval_{0};
    RoomTime lastGatheredSend_{0};
    std::function<RoomTime()> clock_;
    std::shared_ptr<Registry> registry_;
    LogSink log_;
};

}  // namespace platform::room
