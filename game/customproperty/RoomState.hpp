#pragma once
// The state of an online room as matchmaking and the game write it into "RS".
// Travels as a 32-bit integer; Undefined is only what a reader gets when the
// room has no "RS".

#include <cstdint>

namespace CustomProperty {

enum class RoomState : std::int32_t {
    Waiting = 0,
    Matched = 1,
    Battle = 2,
    Disconnect = 3,
    Undefined = 4,
};

}  // namespace CustomProperty
