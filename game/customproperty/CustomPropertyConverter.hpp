#pragma once
// Wrappers over a table of the moment; callers make one per use.

#include "game/customproperty/PlayerPropertyWrapper.hpp"
#include "game/customproperty/RoomPropertyWrapper.hpp"

namespace CustomProperty {

struct CustomPropertyConverter {
    static PlayerPropertyWrapper ToPlayerProperty(platform::room::PropertyTable& table)
    {
        return PlayerPropertyWrapper(table);
    }
    static RoomPropertyWrapper ToRoomProperty(platform::room::PropertyTable& table)
    {
        return RoomPropertyWrapper(table);
    }
};

}  // namespace CustomProperty
