/*
 * Asks two engines for a move on one position and answers with the main engine's square. A search
 * first pulls the board through the player command into the stored stones, then runs both engines
 * one after the other on a single background task. Debug, analysis and reset calls go to both
 * engines, so their records cover the same games.
 */
#include "ReversiCompareAIInput.hpp"

#include <iostream>

namespace Control::AIModule {

// The engines are given the version strings before those strings are moved into the members.
// Members are initialised in declaration order, so _AI and _AI_comp must stay declared ahead of
// _version and _version_comp.
ReversiCompareAIInput::ReversiCompareAIInput(std::string version, int level, int max_time, std::string version_comp,
                                             int level_comp, int max_time_comp, std::optional<std::uint64_t> seed,
                                             std::optional<std::uint64_t> seed_comp,
                                             std::shared_ptr<WorkbenchClock> clock)
    : _AI(version, level, max_time, seed),
      _AI_comp(version_comp, level_comp, max_time_comp, seed_comp),
      _version(std::move(version)),
      _level(level),
      _maxTime(max_time),
      _version_comp(std::move(version_comp)),
      _level_comp(level_comp),
      _maxTime_comp(max_time_comp),
      _clock(std::move(clock))
{}

std::future<int> ReversiCompareAIInput::GetInputAsync()
{
    std::cout << "getBoard ReversiCompareAIInput\n";
    if (_command) _command->getBoard([this](std::uint64_t me, std::uint64_t en) { setStone(me, en); });
    return search(_mystone, _enstone);
}

std::future<int> ReversiCompareAIInput::search(std::uint64_t me, std::uint64_t en)
{
    // The stones are captured by value, so a later setStone cannot change a search under way; the
    // object itself must outlive the task.
    return std::async(std::launch::async, [this, me, en] {
        const std::int64_t start = _clock->nowMs();
        // The square is dropped, but an exception here still fails the whole search.
        _AI_comp.search(me, en);
        const int square = _AI.search(me, en);
        paceAnswer(*_clock, start);
        return square;
    });
}

void ReversiCompareAIInput::setStone(std::uint64_t me, std::uint64_t en)
{
    std::cout << "setStone ReversiCompareAIInput\n";
    _mystone = me;
    _enstone = en;
}

void ReversiCompareAIInput::StartAnalyze()
{
    _AI.StartAnalyze();
    _AI_comp.StartAnalyze();
}

void ReversiCompareAIInput::EndAnalyze()
{
    _AI.EndAnalyze();
    _AI_comp.EndAnalyze();
}

void ReversiCompareAIInput::setDebug(bool onoff)
{
    _AI.setDebug(onoff);
    _AI_comp.setDebug(onoff);
}

void ReversiCompareAIInput::reset()
{
    _AI.reset();
    _AI_comp.reset();
}

void ReversiCompareAIInput::setLogFile(const std::string& filename)
{
    _AI.setLogFile(filename);
    _AI_comp.setLogFile(compLogName(filename));
}

std::string ReversiCompareAIInput::compLogName(const std::string& filename)
{
    const auto dot = filename.rfind('.');
    if (dot == std::string::npos) return filename + "_comp";
    return filename.substr(0, dot) + "_comp" + filename.substr(dot);
}

}  // namespace Control::AIModule
