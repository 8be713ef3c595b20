/*
 * Shows a second as a sprite, remembering the last value to skip repeated work.
 */
#include "game/matching/TimeSecondView.hpp"

namespace Matching {

void TimeSecondView::Output(int second)
{
    if (second == _preOutValue) return;
    if (_viewImage) _viewImage->setSprite(_viewSprites.Get(second));
    _preOutValue = second;
}

}  // namespace Matching
