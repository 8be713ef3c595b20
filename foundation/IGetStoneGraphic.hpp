#pragma once
#include "foundation/GridState.hpp"
#include "platform/ui/Graphic.hpp"

// Hands out the disc sprite of a colour.
class IGetStoneGraphic {
public:
    virtual ~IGetStoneGraphic() = default;
    virtual platform::Sprite Get(GridState target) const = 0;
};
