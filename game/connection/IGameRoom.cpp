/*
 * Keeps the phone's current room link in one typed slot of the app context, shared by all who hold
 * that context; a lookup that finds no slot answers null.
 */
#include "game/connection/IGameRoom.hpp"

#include "platform/runtime/AppContext.hpp"

namespace GameMain::Connection {

namespace {
struct GameRoomSlot {
    std::shared_ptr<IGameRoom> room;
};
}  // namespace

std::shared_ptr<IGameRoom> CurrentGameRoom(platform::AppContext& context)
{
    if (auto* slot = context.slots().find<GameRoomSlot>()) return slot->room;
    return nullptr;
}

void SetCurrentGameRoom(platform::AppContext& context, std::shared_ptr<IGameRoom> room)
{
    context.slot<GameRoomSlot>().room = std::move(room);
}

}  // namespace GameMain::Connection
