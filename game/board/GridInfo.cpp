/*
 * Resets colour and mark through the observable setters, so bound views can follow.
 */
#include "game/board/GridInfo.hpp"

GridInfo::GridInfo(GridState state, bool isCanPut, bool atLast) : _state(state), _isCanPut(isCanPut), _putAtLast(atLast)
{}

void GridInfo::Initialize()
{
    SetState(GridState::None);
    SetPutAtLast(false);
    _isCanPut = false;
}
