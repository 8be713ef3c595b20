#pragma once
// The room service's server half: pure logic with no sockets and no clock of
// its own. A transport (LocalRoomNetwork in-process, TcpRoomServer over TCP)
// hands it each client's requests in arrival order with the time they
// arrived, and tells it when a client's link is gone; the server answers
// through RoomServerOutput, in one global order per room. Timers (inactive
// players' and empty rooms' time-to-live) run from the times it is given, out of a queue
// ordered by deadline, so the cost of a request does not grow with the number of rooms; timers
// made stale by a rejoin are swept out as the queue grows.
// Rooms are limited per source (the rooms created from one address that still exist) and in
// all; at the limit in all, a creation ends the room empty longest. A room only its creator
// ever joined, left empty soon after its creation, lives at most kQuickEmptyTtlMs.
// All room state together (tables, players, cached calls) keeps within a budget: beyond it the
// state inactive longest goes first (an empty room, an inactive player), and when only active
// state is left what would grow it is refused (LimitExceeded) or, for a call, not cached.
// Not thread-safe: a transport calls it from one thread at a time.

#include "platform/room/RoomProtocol.hpp"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace platform::room {

using ClientId = std::uint64_t;

class RoomServerOutput {
public:
    virtual ~RoomServerOutput() = default;
    virtual void send(ClientId client, RoomEvent event) = 0;
    // Ends a client's link after its last event; the server has already
    // forgotten the client and ignores a later clientClosed for it.
    virtual void close(ClientId client, DisconnectCause cause) = 0;
    // The client's network address, which the per-source limits count by; empty when the
    // transport has none, and such a client counts on its own.
    virtual std::string sourceOf(ClientId) const { return {}; }
};

// A buffered call is kept as the event a later joiner is sent.
using CachedCall = RpcEvent;

// Read-only views for tests and diagnostics.
struct ServerPlayerInfo {
    std::int32_t actor = 0;
    std::string name;
    PropertyTable properties;
    bool inactive = false;
    std::optional<RoomTime> removeAt;  // set while inactive
};

struct ServerRoomInfo {
    std::string gameVersion;
    std::string name;
    std::int32_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    std::int32_t playerTtl = 0;
    std::int32_t emptyRoomTtl = 0;
    std::vector<std::string> lobbyVisibleKeys;
    PropertyTable properties;
    PropertyTable lobbyProperties;  // the copy random join filters on
    std::vector<ServerPlayerInfo> players;
    std::int32_t masterActor = 0;
    std::vector<CachedCall> cache;
    std::optional<RoomTime> endAt;  // set while no player is active
};

class RoomServer {
public:
    explicit RoomServer(RoomServerOutput& output);

    void handle(ClientId client, const RoomRequest& request, RoomTime now);
    // The client's link is gone (a drop or a voluntary disconnect).
    void clientClosed(ClientId client, RoomTime now);
    // Runs the timers due by `now`; handle and clientClosed do it first too.
    void advance(RoomTime now);
    std::optional<RoomTime> nextDeadline() const;

    // 0 = unlimited. A connection beyond it is refused with MaxConcurrentUsers.
    void setMaxConcurrentUsers(std::size_t users) { maxUsers_ = users; }
    // Beyond these a room creation fails with LimitExceeded.
    void setRoomLimits(std::size_t perSource, std::size_t inAll)
    {
        maxRoomsPerSource_ = perSource;
        maxRooms_ = inAll;
    }
    void setStateBudget(std::size_t bytes) { stateBudget_ = bytes; }
    void setRoomNameSeed(std::uint64_t seed) { names_.seed(seed); }
    // Ends a client's link from the server side, as a kick.
    void kick(ClientId client, DisconnectCause cause, RoomTime now);

    std::size_t connectedUsers() const { return sessions_.size(); }
    // True while the client is a member of a room.
    bool inRoom(ClientId client) const;
    std::vector<ServerRoomInfo> rooms() const;
    std::optional<ServerRoomInfo> room(const std::string& gameVersion, const std::string& name) const;
    // The room state's estimated size in bytes, as the budget counts it.
    std::size_t stateBytes() const { return stateBytes_; }
    // Entries of the timer queue, stale ones included.
    std::size_t queuedTimers() const { return timers_.size(); }

    // TTLs are clamped to this (ms), so no client can pin a room for long.
    static constexpr std::int32_t kMaxTtlMs = 300000;
    static constexpr std::size_t kDefaultMaxRoomsPerSource = 32;
    static constexpr std::size_t kDefaultMaxRooms = 10000;
    static constexpr std::size_t kDefaultStateBudget = 512u * 1024 * 1024;
    // A creator-only room left empty within kQuickLeave of its creation.
    static constexpr RoomTime kQuickLeave = std::chrono::seconds(30);
    static constexpr std::int32_t kQuickEmptyTtlMs = 10000;

private:
    struct Player {
        ServerPlayerInfo info;
        std::optional<ClientId> client;
        std::string rejoinToken;
        RoomTime inactiveSince{0};  // while inactive
    };
    struct Room {
        ServerRoomInfo info;
        std::vector<Player> players;  // sorted by actor
        std::int32_t nextActor = 1;
        std::uint64_t createdOrder = 0;
        std::string creatorSource;
        RoomTime createdAt{0};
        RoomTime emptySince{0};  // while endAt is set
        bool othersJoined = false;  // someone but the creator has been a member
        std::size_t bytes = 0;  // as counted in stateBytes_
    };
    using RoomKey = std::pair<std::string, std::string>;  // game version, name
    // A room's end (actor 0) or an inactive player's removal. Entries are not taken out when
    // a timer is cancelled or moved; one that no longer matches the state is skipped.
    struct Timer {
        RoomTime at;
        RoomKey key;
        std::int32_t actor = 0;
        auto operator<=>(const Timer&) const = default;
    };
    struct Session {
        std::string source;
        std::string gameVersion;
        std::optional<RoomKey> room;
        std::int32_t actor = 0;
    };

    void hello(ClientId client, Session& session, const HelloRequest& request);
    void createRoom(ClientId client, Session& session, const CreateRoomRequest& request, RoomTime now);
    void joinRandom(ClientId client, Session& session, const JoinRandomRequest& request, RoomTime now);
    void rejoin(ClientId client, Session& session, const RejoinRequest& request);
    void leave(ClientId client, Session& session, RoomTime now);
    void setRoomProperties(ClientId client, Session& session, const SetRoomPropertiesRequest& request, RoomTime now);
    void setPlayerProperties(ClientId client, Session& session, const SetPlayerPropertiesRequest& request,
                             RoomTime now);
    void setRoomAttributes(ClientId client, Session& session, const SetRoomAttributesRequest& request);
    void rpc(ClientId client, Session& session, const RpcRequest& request, RoomTime now);

    std::int32_t addPlayer(ClientId client, Session& session, Room& room, const RoomKey& key, std::string name,
                           PropertyTable properties);
    void sendJoined(ClientId client, const Room& room, const Player& player, bool created, bool rejoined);
    void removePlayer(Room& room, std::int32_t actor);
    void masterLeft(Room& room);
    void checkEmpty(const RoomKey& key, RoomTime now);
    void eraseRoom(const RoomKey& key);
    bool isLive(const Timer& timer) const;
    void schedule(Timer timer);
    // The room state inactive longest: an empty room (actor 0) or an inactive player.
    struct Inactive {
        RoomTime since;
        RoomKey key;
        std::int32_t actor = 0;
    };
    std::optional<Inactive> longestInactive(bool roomsOnly) const;
    void drop(const Inactive& state, RoomTime now);
    // Drops inactive state until `more` bytes fit the budget; false when they cannot.
    bool makeRoomFor(std::size_t more, RoomTime now);
    // Recounts a room's bytes after a change.
    void recount(Room& room);
    void sendToActive(const Room& room, const RoomEvent& event, std::int32_t exceptActor);
    void failed(ClientId client, OperationFailedEvent::Operation operation, RoomErrorCode code,
                PropertyTable properties = {});
    std::string uniqueRoomName(const std::string& gameVersion);
    std::string newToken();
    Room* findRoom(const RoomKey& key);
    Player* findPlayer(Room& room, std::int32_t actor);
    Room* sessionRoom(Session& session);

    RoomServerOutput& output_;
    std::map<ClientId, Session> sessions_;
    std::map<RoomKey, Room> rooms_;
    std::map<std::string, std::size_t> roomsCreated_;  // existing rooms per creator's source
    mutable std::priority_queue<Timer, std::vector<Timer>, std::greater<>> timers_;
    std::size_t sweepTimersAt_ = 1024;
    std::uint64_t roomOrder_ = 0;
    std::size_t maxUsers_ = 0;
    std::size_t maxRoomsPerSource_ = kDefaultMaxRoomsPerSource;
    std::size_t maxRooms_ = kDefaultMaxRooms;
    std::size_t stateBudget_ = kDefaultStateBudget;
    std::size_t stateBytes_ = 0;
    std::mt19937_64 names_{0x6f7374726c};
    // Rejoin tokens: a keystream under a key drawn once from the system's entropy.
    std::array<unsigned char, 32> tokenKey_{};
    std::uint64_t tokenCounter_ = 0;
};

}  // namespace platform::room
