/*
 * Defines the messages as plain structs gathered in two variants, RoomRequest for what a client
 * asks and RoomEvent for what the server answers or relays. A session starts with a HelloRequest,
 * answered by ConnectedEvent. Creating, joining or rejoining a room leads to RoomJoinedEvent or
 * OperationFailedEvent, and later changes reach the other players as events of their own. Each
 * struct compares by value through a defaulted operator==.
 */
#pragma once
// The messages between a client and the server. The in-process links carry
// these structs as they are; the TCP links carry them encoded by RoomWire.
// A request never names its sender's actor: the server takes it from the
// sender's session, so no client can act as another actor.

#include "platform/room/RoomTypes.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::room {

// ---- client -> server -------------------------------------------------------

struct HelloRequest {
    // Set once for the session; joins find only rooms made under the same version, even if names
    // are equal.
    std::string gameVersion;
    bool operator==(const HelloRequest&) const = default;
};
struct JoinLobbyRequest {
    bool operator==(const JoinLobbyRequest&) const = default;
};
struct CreateRoomRequest {
    // Without a value the server makes up a name; an empty string is refused.
    std::optional<std::string> roomName;
    RoomOptions options;
    std::string playerName;
    PropertyTable playerProperties;
    bool operator==(const CreateRoomRequest&) const = default;
};
struct JoinRandomRequest {
    // Compared with the room's lobby-visible properties only; an empty table asks for nothing.
    PropertyTable expected;
    // 0 accepts any room size; another value must equal the room's maxPlayers exactly.
    std::int32_t expectedMaxPlayers = 0;
    std::string playerName;
    PropertyTable playerProperties;
    bool operator==(const JoinRandomRequest&) const = default;
};
struct RejoinRequest {
    std::string roomName;
    std::int32_t actor = 0;
    // The token received in RoomJoinedEvent; an empty one is refused.
    std::string rejoinToken;
    bool operator==(const RejoinRequest&) const = default;
};
struct LeaveRequest {
    bool operator==(const LeaveRequest&) const = default;
};
struct SetRoomPropertiesRequest {
    PropertyTable properties;
    // Without a value the write is unconditional. With one, the stored table must match it first,
    // and success is confirmed to the sender.
    std::optional<PropertyTable> expected;
    bool operator==(const SetRoomPropertiesRequest&) const = default;
};
struct SetPlayerPropertiesRequest {
    PropertyTable properties;
    std::optional<PropertyTable> expected;
    bool operator==(const SetPlayerPropertiesRequest&) const = default;
};
struct SetRoomAttributesRequest {
    RoomAttributes attributes;
    bool operator==(const SetRoomAttributesRequest&) const = default;
};
struct RpcRequest {
    std::int32_t viewId = 0;
    std::string method;
    RpcArguments arguments;
    // AllViaServer includes the sender and is not cached for later joiners. The server treats the
    // other targets alike: it leaves the sender out and caches the call.
    RpcTarget target = RpcTarget::AllViaServer;
    bool operator==(const RpcRequest&) const = default;
};
struct PingRequest {
    bool operator==(const PingRequest&) const = default;
};

using RoomRequest = std::variant<HelloRequest, JoinLobbyRequest, CreateRoomRequest, JoinRandomRequest, RejoinRequest,
                                 LeaveRequest, SetRoomPropertiesRequest, SetPlayerPropertiesRequest,
                                 SetRoomAttributesRequest, RpcRequest, PingRequest>;

// ---- server -> client -------------------------------------------------------

struct PlayerSnapshot {
    std::int32_t actor = 0;
    std::string name;
    PropertyTable properties;
    // True while the player's link is gone but the seat is kept for playerTtl.
    bool inactive = false;
    bool operator==(const PlayerSnapshot&) const = default;
};

// The complete state for a client that joins or rejoins; later events carry just the changes.
struct RoomSnapshot {
    std::string name;
    std::int32_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    std::int32_t playerTtl = 0;
    std::int32_t emptyRoomTtl = 0;
    std::vector<std::string> lobbyVisibleKeys;
    PropertyTable properties;
    std::vector<PlayerSnapshot> players;  // sorted by actor
    std::int32_t masterActor = 0;  // 0 = no master
    bool operator==(const RoomSnapshot&) const = default;
};

struct ConnectedEvent {
    bool operator==(const ConnectedEvent&) const = default;
};
struct LobbyJoinedEvent {
    bool operator==(const LobbyJoinedEvent&) const = default;
};
struct RoomJoinedEvent {
    bool created = false;
    bool rejoined = false;
    // Stays the same over a rejoin, so the client keeps its identity in the room.
    std::int32_t localActor = 0;
    std::string rejoinToken;  // proves this actor on a later rejoin
    RoomSnapshot room;
    bool operator==(const RoomJoinedEvent&) const = default;
};
struct OperationFailedEvent {
    enum class Operation : std::uint8_t { CreateRoom, JoinRandom, Rejoin, SetRoomProperties, SetPlayerProperties };
    Operation operation = Operation::CreateRoom;
    RoomErrorCode code = RoomErrorCode::InvalidRequest;
    std::string message;
    PropertyTable properties;  // the refused write, for the property operations
    bool operator==(const OperationFailedEvent&) const = default;
};
// The answer to a LeaveRequest, also for a client that was in no room.
struct LeftRoomEvent {
    bool operator==(const LeftRoomEvent&) const = default;
};
// Also sent when a player rejoins, then with its old actor number.
struct PlayerEnteredEvent {
    PlayerSnapshot player;
    bool operator==(const PlayerEnteredEvent&) const = default;
};
struct PlayerLeftEvent {
    std::int32_t actor = 0;
    bool operator==(const PlayerLeftEvent&) const = default;
};
struct PlayerActivityEvent {
    std::int32_t actor = 0;
    bool inactive = false;
    bool operator==(const PlayerActivityEvent&) const = default;
};
struct MasterChangedEvent {
    std::int32_t actor = 0;
    bool operator==(const MasterChangedEvent&) const = default;
};
// A relayed change, or with `confirmed` the server's acceptance of this
// client's own compare-and-set write.
struct RoomPropertiesEvent {
    // Just the entries that were written, not the whole table.
    PropertyTable properties;
    bool confirmed = false;
    bool operator==(const RoomPropertiesEvent&) const = default;
};
struct PlayerPropertiesEvent {
    std::int32_t actor = 0;
    PropertyTable properties;
    bool confirmed = false;
    bool operator==(const PlayerPropertiesEvent&) const = default;
};
struct RoomAttributesEvent {
    RoomAttributes attributes;
    bool operator==(const RoomAttributesEvent&) const = default;
};
// Cached calls are replayed with this event too, so the sender may be inactive by the time it
// arrives.
struct RpcEvent {
    std::int32_t senderActor = 0;
    std::int32_t viewId = 0;
    std::string method;
    RpcArguments arguments;
    bool operator==(const RpcEvent&) const = default;
};
// The server ends the link; the client sees the link lost with this cause.
struct ClosingEvent {
    DisconnectCause cause = DisconnectCause::ServerLogic;
    bool operator==(const ClosingEvent&) const = default;
};
struct PongEvent {
    bool operator==(const PongEvent&) const = default;
};

using RoomEvent =
    std::variant<ConnectedEvent, LobbyJoinedEvent, RoomJoinedEvent, OperationFailedEvent, LeftRoomEvent,
                 PlayerEnteredEvent, PlayerLeftEvent, PlayerActivityEvent, MasterChangedEvent, RoomPropertiesEvent,
                 PlayerPropertiesEvent, RoomAttributesEvent, RpcEvent, ClosingEvent, PongEvent>;

}  // namespace platform::room
