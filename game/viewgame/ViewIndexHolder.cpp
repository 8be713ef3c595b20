/*
 * Holds the replay index and limits Move and Jump to the recorded moves through Clamp.
 */
#include "game/viewgame/ViewIndexHolder.hpp"

#include "foundation/ArgumentErrors.hpp"

#include <algorithm>

namespace ViewGame {

// beginIndex is stored unclamped, so the caller must pass one in range.
ViewIndexHolder::ViewIndexHolder(int beginIndex, int logCount,
                                 std::optional<platform::Observable<platform::Unit>> onAddNewLog)
    : _nowIndex(beginIndex), _logCount(logCount)
{
    if (onAddNewLog) _addSubscription = onAddNewLog->subscribe([this](const platform::Unit&) { ++_logCount; });
}

int ViewIndexHolder::Clamp(long long index) const
{
    // With no logs the upper bound is -1 too, leaving -1 as the only result.
    return static_cast<int>(std::clamp<long long>(index, -1, static_cast<long long>(_logCount) - 1));
}

void ViewIndexHolder::Move(int amount)
{
    // Summed in long long so that a large amount cannot overflow int before the clamp; at 59 of 60
    // moves, Move(1) gives 60 and stays at 59.
    _nowIndex.setValue(Clamp(static_cast<long long>(_nowIndex.value()) + amount));
}

void ViewIndexHolder::Jump(int target)
{
    _nowIndex.setValue(Clamp(target));
}

void ViewIndexHolder::Jump(UI::BeginLogIndex target)
{
    switch (target) {
    case UI::BeginLogIndex::First: Jump(-1); return;
    case UI::BeginLogIndex::Last: Jump(_logCount - 1); return;
    }
    throw ArgumentOutOfRangeError("target", static_cast<std::int64_t>(target));
}

}  // namespace ViewGame
