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

namespace ostrel::platform::room {

// ---- client -> server -------------------------------------------------------

struct HelloRequest {
    std::string gameVersion;
};
struct JoinLobbyRequest {};
struct CreateRoomRequest {
    std::optional<std::string> roomName;
    RoomOptions options;
    std::string playerName;
    PropertyTable playerProperties;
};
struct JoinRandomRequest {
    PropertyTable expected;
    std::int32_t expectedMaxPlayers = 0;
    std::string playerName;
    PropertyTable playerProperties;
};
struct RejoinRequest {
    std::string roomName;
    std::int32_t actor = 0;
    std::string rejoinToken;
};
struct LeaveRequest {};
struct SetRoomPropertiesRequest {
    PropertyTable properties;
    std::optional<PropertyTable> expected;
};
struct SetPlayerPropertiesRequest {
    PropertyTable properties;
    std::optional<PropertyTable> expected;
};
struct SetRoomAttributesRequest {
    RoomAttributes attributes;
};
struct RpcRequest {
    std::int32_t viewId = 0;
    std::string method;
    RpcArguments arguments;
    RpcTarget target = RpcTarget::AllViaServer;
};
struct PingRequest {};

using RoomRequest = std::variant<HelloRequest, JoinLobbyRequest, CreateRoomRequest, JoinRandomRequest, RejoinRequest,
                                 LeaveRequest, SetRoomPropertiesRequest, SetPlayerPropertiesRequest,
                                 SetRoomAttributesRequest, RpcRequest, PingRequest>;

// ---- server -> client -------------------------------------------------------

struct PlayerSnapshot {
    std::int32_t actor = 0;
    std::string name;
    PropertyTable properties;
    bool inactive = false;
};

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
    std::int32_t masterActor = 0;         // 0 = no master
};

struct ConnectedEvent {};
struct LobbyJoinedEvent {};
struct RoomJoinedEvent {
    bool created = false;
    bool rejoined = false;
    std::int32_t localActor = 0;
    std::string rejoinToken;  // proves this actor on a later rejoin
    RoomSnapshot room;
};
struct OperationFailedEvent {
    enum class Operation : std::uint8_t { CreateRoom, JoinRandom, Rejoin, SetRoomProperties, SetPlayerProperties };
    Operation operation = Operation::CreateRoom;
    RoomErrorCode code = RoomErrorCode::InvalidRequest;
    std::string message;
    PropertyTable properties;  // the refused write, for the property operations
};
struct LeftRoomEvent {};
struct PlayerEnteredEvent {
    PlayerSnapshot player;
};
struct PlayerLeftEvent {
    std::int32_t actor = 0;
};
struct PlayerActivityEvent {
    std::int32_t actor = 0;
    bool inactive = false;
};
struct MasterChangedEvent {
    std::int32_t actor = 0;
};
// A relayed change, or with `confirmed` the server's acceptance of this
// client's own compare-and-set write.
struct RoomPropertiesEvent {
    PropertyTable properties;
    bool confirmed = false;
};
struct PlayerPropertiesEvent {
    std::int32_t actor = 0;
    PropertyTable properties;
    bool confirmed = false;
};
struct RoomAttributesEvent {
    RoomAttributes attributes;
};
struct RpcEvent {
    std::int32_t senderActor = 0;
    std::int32_t viewId = 0;
    std::string method;
    RpcArguments arguments;
};
// The server ends the link; the client sees the link lost with this cause.
struct ClosingEvent {
    DisconnectCause cause = DisconnectCause::ServerLogic;
};
struct PongEvent {};

using RoomEvent = std::variant<ConnectedEvent, LobbyJoinedEvent, RoomJoinedEvent, OperationFailedEvent, LeftRoomEvent,
                               PlayerEnteredEvent, PlayerLeftEvent, PlayerActivityEvent, MasterChangedEvent,
                               RoomPropertiesEvent, PlayerPropertiesEvent, RoomAttributesEvent, RpcEvent, ClosingEvent,
                               PongEvent>;

}  // namespace ostrel::platform::room
