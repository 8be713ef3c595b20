#pragma once
#include "foundation/GridState.hpp"
#include "platform/ui/Graphic.hpp"

class GridStateHelper {
public:
    // White <-> Black; every other value gives Undefined.
    static GridState GetFlipState(GridState state);
    // The sprite for a square's colour; none for anything but White and Black.
    static platform::Sprite SelectSpriteFromState(GridState state, const platform::Sprite& whiteSprite,
                                                  const platform::Sprite& blackSprite);
};
