/*
 * Fetches the board through the driver's command, if one is set, and runs the search and its
 * pacing on a separate task.
 */
#include "ReversiAIInput.hpp"

#include <iostream>

namespace Control::AIModule {

ReversiAIInput::ReversiAIInput(std::string version, int level, int max_time, std::optional<std::uint64_t> seed,
                               std::shared_ptr<WorkbenchClock> clock)
    : _AI(version, level, max_time, seed),
      _version(std::move(version)),
      _level(level),
      _maxTime(max_time),
      _clock(std::move(clock))
{}

std::future<int> ReversiAIInput::GetInputAsync()
{
    std::cout << "getBoard ReversiAIInput\n";
    if (_command) _command->getBoard([this](std::uint64_t me, std::uint64_t en) { setStone(me, en); });
    return search(_mystone, _enstone);
}

std::future<int> ReversiAIInput::search(std::uint64_t me, std::uint64_t en)
{
    // The boards are captured by value, so a later setStone does not alter a running search. The
    // object itself is captured by pointer and must outlive the task.
    return std::async(std::launch::async, [this, me, en] {
        const std::int64_t start = _clock->nowMs();
        const int square = _AI.search(me, en);
        paceAnswer(*_clock, start);
        return square;
    });
}

void ReversiAIInput::setStone(std::uint64_t me, std::uint64_t en)
{
    std::cout << "setStone ReversiAIInput\n";
    _mystone = me;
    _enstone = en;
}

}  // namespace Control::AIModule
