#pragma once
// A move as the room carries it: the mover's colour and the square index
// (x + 8y). The default pair (Undefined, -1) means "no move".

#include "foundation/GridState.hpp"

namespace GameMain::GameProcess::DataType {

struct PutStoneInfo {
    static constexpr GridState DefaultColor = GridState::Undefined;
    static constexpr int DefaultPoint = -1;

    GridState Color = DefaultColor;
    int Point = DefaultPoint;

    void SetDefault()
    {
        Color = DefaultColor;
        Point = DefaultPoint;
    }

    friend bool operator==(const PutStoneInfo&, const PutStoneInfo&) = default;
};

class PutStoneInfoHelper {
public:
    static bool IsDefault(const PutStoneInfo& info)
    {
        return info.Color == PutStoneInfo::DefaultColor && info.Point == PutStoneInfo::DefaultPoint;
    }
};

}  // namespace GameMain::GameProcess::DataType
