#pragma once
// Fixed values of matchmaking.

namespace Matching::Constant {

struct Values {
    // The members of an online room.
    static constexpr int RoomMemberLimit = 2;
};

}  // namespace Matching::Constant
