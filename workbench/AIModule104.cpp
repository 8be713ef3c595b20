/*
 * Logs the version, then answers with the square of the first root entry; the limit is ignored, so
 * no time budget reaches the search.
 */
#include "AIModule104.hpp"

#include <algorithm>
#include <bit>

namespace Control::AIModule {

int AIModule104::search(std::uint64_t me, std::uint64_t en, int /*limit*/)
{
    ConsoleLog("File Version " + file_version(), true);
    return std::countr_zero(_deepeningSearch(me, en)[0].pos);
}

void AIModule104::setLevel(int level)
{
    _level = level;
    _depth = std::max(level / 10 + 5, 1);
}

}  // namespace Control::AIModule
