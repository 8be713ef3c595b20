/*
 * Answers questions about the room's players by walking players_ from the front: others() keeps
 * its order, and find() gives nullptr for an unknown actor, which player() passes on read-only.
 */
#include "platform/room/LocalRoom.hpp"

namespace platform::room {

std::vector<RoomPlayerPtr> LocalRoom::others() const
{
    std::vector<RoomPlayerPtr> result;
    for (const auto& player : players_) {
        if (!player->isLocal) result.push_back(player);
    }
    return result;
}

RoomPlayerPtr LocalRoom::player(std::int32_t actor) const
{
    return find(actor);
}

std::shared_ptr<RoomPlayer> LocalRoom::find(std::int32_t actor) const
{
    for (const auto& player : players_) {
        if (player->actor == actor) return player;
    }
    return nullptr;
}

}  // namespace platform::room
