/*
 * Maps a square's colour to its opposite or to its sprite, with a fallback for values that are not
 * a disc.
 */
#include "foundation/GridStateHelper.hpp"

GridState GridStateHelper::GetFlipState(GridState state)
{
    switch (state) {
    case GridState::White: return GridState::Black;
    case GridState::Black: return GridState::White;
    // None also ends up here, so flipping an empty square twice gives Undefined, not None.
    default: return GridState::Undefined;
    }
}

platform::Sprite GridStateHelper::SelectSpriteFromState(GridState state, const platform::Sprite& whiteSprite,
                                                        const platform::Sprite& blackSprite)
{
    switch (state) {
    case GridState::White: return whiteSprite;
    case GridState::Black: return blackSprite;
    default: return {};
    }
}
