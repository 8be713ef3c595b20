/*
 * Turns taps into a move: CheckCanPutPosition stores a legal tap and GetPutPosition waits for one,
 * while TurnStart clears the previous turn's, which would otherwise be returned at once.
 */
#include "game/player/ControllablePlayer.hpp"

#include "game/board/BoardProcess.hpp"
#include "platform/task/FrameAwaits.hpp"

namespace GameMain::GameProcess::Players {

void ControllablePlayer::TurnStart()
{
    _isCorrectedPutPosition = false;
    _correctPutPosition = -1;
}

platform::Task<int> ControllablePlayer::GetPutPosition(platform::CancellationToken token)
{
    co_await platform::waitUntil([this] { return _isCorrectedPutPosition; }, token);
    co_return _correctPutPosition;
}

bool ControllablePlayer::CheckCanPutPosition(int position)
{
    // Square 19 is asked for as (2, 3). An illegal tap leaves an earlier legal one in place.
    if (!_boardProcess->CanPutGrid(position / 8, position % 8, _myColor)) return false;
    _correctPutPosition = position;
    _isCorrectedPutPosition = true;
    return true;
}

}  // namespace GameMain::GameProcess::Players
