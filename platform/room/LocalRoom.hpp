#pragma once
// The client's local copy of the room it is in and of its players. Property
// tables are the very objects that property wrappers hold and change in
// place; handles stay valid (reading the last known values) after the room or
// the player is gone.

#include "platform/room/RoomTypes.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::room {

class RoomClient;

struct RoomPlayer {
    std::int32_t actor = 0;  // 0 while the local player is in no room
    std::string name;
    PropertyTable properties;
    bool isInactive = false;
    bool isLocal = false;
};
using RoomPlayerPtr = std::shared_ptr<const RoomPlayer>;

class LocalRoom {
public:
    const std::string& name() const { return name_; }
    std::int32_t maxPlayers() const { return maxPlayers_; }
    bool isOpen() const { return isOpen_; }
    bool isVisible() const { return isVisible_; }
    std::int32_t playerTtl() const { return playerTtl_; }
    std::int32_t emptyRoomTtl() const { return emptyRoomTtl_; }
    const std::vector<std::string>& lobbyVisibleKeys() const { return lobbyVisibleKeys_; }
    std::int32_t masterActor() const { return masterActor_; }

    // Change entries through RoomClient::setRoomProperties to send them.
    PropertyTable& customProperties() { return properties_; }
    const PropertyTable& customProperties() const { return properties_; }

    // Sorted by actor; inactive players included, players who left not.
    const std::vector<std::shared_ptr<RoomPlayer>>& players() const { return players_; }
    std::vector<RoomPlayerPtr> others() const;
    std::int32_t playerCount() const { return static_cast<std::int32_t>(players_.size()); }
    RoomPlayerPtr player(std::int32_t actor) const;

private:
    friend class RoomClient;
    std::shared_ptr<RoomPlayer> find(std::int32_t actor) const;

    std::string name_;
    std::int32_t maxPlayers_ = 0;
    bool isOpen_ = true;
    bool isVisible_ = true;
    std::int32_t playerTtl_ = 0;
    std::int32_t emptyRoomTtl_ = 0;
    std::vector<std::string> lobbyVisibleKeys_;
    std::int32_t masterActor_ = 0;
    PropertyTable properties_;
    std::vector<std::shared_ptr<RoomPlayer>> players_;
};

}  // namespace platform::room
