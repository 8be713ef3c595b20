#pragma once
// One placed disc of a game: the cell, the mover, the turn and the cells it
// flipped, in the order the board gives them.

#include "foundation/GridState.hpp"
#include "game/core/GridPoint.hpp"

#include <cstdint>
#include <vector>

namespace PlayRecord::Playing {

class PutGridData {
public:
    PutGridData(GridPoint point, GridState color, std::int32_t turn, std::vector<GridPoint> changeGrids)
        : _point(point), _changeGrids(std::move(changeGrids)), _putColor(color), _turn(turn)
    {}

    GridPoint point() const { return _point; }
    const std::vector<GridPoint>& changeGrids() const { return _changeGrids; }
    GridState putColor() const { return _putColor; }
    std::int32_t turn() const { return _turn; }

    friend bool operator==(const PutGridData&, const PutGridData&) = default;

private:
    GridPoint _point;
    std::vector<GridPoint> _changeGrids;
    GridState _putColor;
    std::int32_t _turn;
};

}  // namespace PlayRecord::Playing
