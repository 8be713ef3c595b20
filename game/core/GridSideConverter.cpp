/*
 * Maps a disc colour to a side of the local user and back, with the user's own colour as the one
 * piece of state.
 */
#include "game/core/GridSideConverter.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/GridStateHelper.hpp"

namespace GameMain {

DefineValues::PlayerSide GridSideConverter::GetPlayerSide(GridState color) const
{
    // Every colour but the user's own counts as Other, Undefined and None included.
    return color == _myColor ? DefineValues::PlayerSide::Me : DefineValues::PlayerSide::Other;
}

GridState GridSideConverter::GetGridState(DefineValues::PlayerSide side) const
{
    switch (side) {
    case DefineValues::PlayerSide::Me: return _myColor;
    case DefineValues::PlayerSide::Other: return GridStateHelper::GetFlipState(_myColor);
    default: throw ArgumentOutOfRangeError("side", static_cast<std::int64_t>(side));
    }
}

}  // namespace GameMain
