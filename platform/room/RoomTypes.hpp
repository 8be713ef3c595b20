#pragma once
// The value types the room service carries: property values and tables,
// remote-call arguments, room options, connection states and the causes of a
// lost connection. Shared by the client, the server and the wire codec.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::room {

// Shared simulated or real time since an arbitrary start.
using RoomTime = std::chrono::microseconds;

// std::monostate is "no value": in a write it deletes the key, in an expected
// map it means "the key must be absent".
using PropertyValue = std::variant<std::monostate, bool, std::int32_t, float, std::string>;
using PropertyTable = std::map<std::string, PropertyValue, std::less<>>;

// Merges a change into a table: a std::monostate value removes the key.
void mergeProperties(PropertyTable& into, const PropertyTable& change);

// Whether every expected entry matches the table (std::monostate = absent).
bool propertiesMatch(const PropertyTable& table, const PropertyTable& expected);

using RpcArgument = std::variant<std::string, std::int32_t>;
using RpcArguments = std::vector<RpcArgument>;

enum class RpcTarget : std::uint8_t {
    AllViaServer,  // every member, the sender included, in server order
    AllBuffered,  // run at once locally, sent to the others, kept for joiners
};

enum class ClientState : std::uint8_t {
    Disconnected,
    Connecting,
    Connected,  // to the service, not in a room
    JoiningLobby,
    InLobby,
    Joining,
    InRoom,
    Leaving,
    Disconnecting,
};

enum class DisconnectCause : std::uint8_t {
    ConnectError,
    ConnectSecurityError,
    GeneralError,
    ReceiveError,
    ClientTimeout,
    ServerTimeout,
    ServerUserLimit,
    ServerLogic,
    MaxConcurrentUsers,
    InvalidRegion,
    InvalidAuthentication,
    AuthenticationTicketExpired,
};
inline constexpr std::uint8_t kDisconnectCauseCount = 12;

// Codes of the failed-operation notifications.
enum class RoomErrorCode : std::int32_t {
    InvalidRequest = 1,
    RoomNameTaken = 2,
    NoMatchingRoom = 3,
    RoomNotFound = 4,
    RejoinRefused = 5,
    PropertiesMismatch = 6,
    LimitExceeded = 7,
};

struct RoomOptions {
    std::int32_t maxPlayers = 0;  // 0 = unlimited
    bool isOpen = true;
    bool isVisible = true;
    PropertyTable initialProperties;
    std::vector<std::string> lobbyVisibleKeys;
    std::int32_t playerTtl = 0;  // ms an inactive player keeps its place
    std::int32_t emptyRoomTtl = 0;  // ms a room without active players lives on
    bool operator==(const RoomOptions&) const = default;
};

// A change of room attributes; unset fields stay as they are.
struct RoomAttributes {
    std::optional<bool> isOpen;
    std::optional<bool> isVisible;
    std::optional<std::int32_t> playerTtl;
    std::optional<std::int32_t> emptyRoomTtl;
    bool operator==(const RoomAttributes&) const = default;
};

const char* toString(ClientState state);
const char* toString(DisconnectCause cause);
const char* toString(RoomErrorCode code);

}  // namespace platform::room
