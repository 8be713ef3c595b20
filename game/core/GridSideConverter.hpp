#pragma once
// Colours seen from the local user: Me is the user's colour, Other its opposite.

#include "foundation/DefineValues.hpp"
#include "foundation/GridState.hpp"

namespace GameMain {

class GridSideConverter {
public:
    explicit GridSideConverter(GridState myColor) : _myColor(myColor) {}

    DefineValues::PlayerSide GetPlayerSide(GridState color) const;
    // Me or Other; any other side raises ArgumentOutOfRangeError("side").
    GridState GetGridState(DefineValues::PlayerSide side) const;

private:
    GridState _myColor;
};

}  // namespace GameMain
