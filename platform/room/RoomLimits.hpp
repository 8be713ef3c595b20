#pragma once
// Size bounds of everything a client may send. The client refuses to send
// what breaks them (a false return); the wire decoder treats a frame that
// breaks them as malformed; the server applies the stored-table and cache
// bounds to every client, in-process or over TCP.

#include "platform/room/RoomTypes.hpp"

#include <cstddef>

namespace platform::room {

struct RoomLimits {
    static constexpr std::size_t kMaxRequestBytes = 128 * 1024;  // one client frame
    static constexpr std::size_t kMaxEventBytes = 16 * 1024 * 1024;  // one server frame (a full room snapshot)
    static constexpr std::size_t kMaxKeyBytes = 64;
    static constexpr std::size_t kMaxStringBytes = 1024;  // property values and call arguments
    static constexpr std::size_t kMaxNameBytes = 128;  // player, room, method names, versions
    static constexpr std::size_t kMaxTableEntries = 64;  // per message
    static constexpr std::size_t kMaxStoredEntries = 128;  // per stored room or player table
    static constexpr std::size_t kMaxRpcArguments = 16;
    static constexpr std::size_t kMaxLobbyKeys = 16;
    static constexpr std::size_t kMaxCachedCalls = 256;  // per room; later buffered calls are not kept
    static constexpr std::size_t kMaxRoomPlayers = 64;  // also the bound of "unlimited"

    static bool tableFits(const PropertyTable& table);
    static bool argumentsFit(const RpcArguments& arguments);
    static bool nameFits(const std::string& name);
    static bool optionsFit(const RoomOptions& options);
};

}  // namespace platform::room
