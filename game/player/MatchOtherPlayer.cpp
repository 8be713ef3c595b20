/*
 * Supplies the opponent's turn by waiting on the board process until a move is applied, then
 * answering -1 instead of a square.
 */
#include "game/player/MatchOtherPlayer.hpp"

#include "game/board/BoardProcess.hpp"
#include "platform/task/FrameAwaits.hpp"

namespace GameMain::GameProcess::Players {

platform::Task<int> MatchOtherPlayer::GetPutPosition(platform::CancellationToken token)
{
    co_await platform::waitUntil([this] { return _boardProcess->IsControlledInTurn(); }, token);
    co_return -1;
}

}  // namespace GameMain::GameProcess::Players
