/*
 * Answers with the square of the first entry in the shared deepening search's list; the time limit
 * is ignored.
 */
#include "AIModule103.hpp"

#include <algorithm>
#include <bit>

namespace Control::AIModule {

int AIModule103::search(std::uint64_t me, std::uint64_t en, int /*limit*/)
{
    return std::countr_zero(_deepeningSearch(me, en)[0].pos);
}

void AIModule103::setLevel(int level)
{
    _level = level;
    _depth = std::max(level / 10 + 5, 1);
}

}  // namespace Control::AIModule
