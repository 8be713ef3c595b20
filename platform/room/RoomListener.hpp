#pragma once
// The notifications of a RoomClient. Override what is needed; all of them run
// on the client's owning thread inside RoomClient::service(), except the local
// property notifications raised inside the call that set the properties.

#include "platform/room/LocalRoom.hpp"
#include "platform/room/RoomTypes.hpp"

#include <string>

namespace platform::room {

enum class PropertyScope : std::uint8_t { Room, Player };

class RoomListener {
public:
    virtual ~RoomListener() = default;

    virtual void connectedToService() {}
    virtual void connectFailed(DisconnectCause) {}
    virtual void connectionLost(DisconnectCause) {}
    virtual void disconnected() {}
    virtual void lobbyJoined() {}

    virtual void roomCreated() {}
    virtual void createRoomFailed(RoomErrorCode, const std::string&) {}
    virtual void roomJoined() {}
    virtual void randomJoinFailed(RoomErrorCode, const std::string&) {}
    virtual void rejoinFailed(RoomErrorCode, const std::string&) {}
    virtual void leftRoom() {}

    virtual void playerEntered(const RoomPlayerPtr&) {}
    virtual void playerLeft(const RoomPlayerPtr&) {}
    virtual void playerActivityChanged(const RoomPlayerPtr&) {}
    virtual void masterChanged(const RoomPlayerPtr&) {}

    virtual void roomPropertiesChanged(const PropertyTable&) {}
    virtual void playerPropertiesChanged(const RoomPlayerPtr&, const PropertyTable&) {}
    // A compare-and-set write that the server refused (or a write over the
    // server's size limits); `attempted` is the table that was sent.
    virtual void setPropertiesFailed(PropertyScope, const PropertyTable& /*attempted*/, RoomErrorCode) {}
};

}  // namespace platform::room
