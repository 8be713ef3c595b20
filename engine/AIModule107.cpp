#include "AIModule107.hpp"

#include <algorithm>
#include <bit>
#include <vector>

namespace Control::AIModule {

AIModule107::AIModule107(const std::string& josekiPath, std::optional<std::uint64_t> seed)
    : NegaScoutCore(true, seed), _book(josekiPath, seed, &log())
{}

void AIModule107::setLevel(int level)
{
    _level = level;
    _depth = std::max(level / 10 + 1, 1);
    _nagative_ratio = std::min(90 - 10 * (level % 10), 100);
    if (level > 50) {
        setPatternLevel((level - 51) / 10);
        _useJosekiPattern = true;
    } else {
        _useJosekiPattern = false;
    }
}

void AIModule107::setDepth(int depth)
{
    _depth = std::max(depth, 1);
}

void AIModule107::setNegativeRatio(int ratio)
{
    _nagative_ratio = std::clamp(ratio, 0, 100);
}

void AIModule107::setPatternLevel(int patternLevel)
{
    _pattern_level = patternLevel;
    _book.set_level(patternLevel);
    if (patternLevel == -1) _useJosekiPattern = false;
}

void AIModule107::_traceSettings()
{
    ConsoleLog("Nega Ratio : " + std::to_string(_nagative_ratio) + " %", true);
}

int AIModule107::search(std::uint64_t me, std::uint64_t en, int /*limit*/)
{
    ConsoleLog("File Version " + file_version(), true);
    if (const int pos = _book.move(me, en, _useJosekiPattern); pos != -1) {
        clearLastSearch();
        return pos;
    }
    const RootList list = _deepeningSearch(me, en);
    _book.searched(me, en);
    const int r = _random.nextInt(0, 100);
    return std::countr_zero(choose(list, r, _nagative_ratio, _useHandicapEval).pos);
}

const RootEntry& AIModule107::choose(const RootList& list, int r, int ratio, bool handicap)
{
    if (r < ratio) return list[list.size() - 1];
    if (handicap) {
        // The first entry holding the second distinct value, when there are more than two.
        std::vector<std::int32_t> distinct;
        for (const auto& e : list)
            if (std::find(distinct.begin(), distinct.end(), e.value) == distinct.end()) distinct.push_back(e.value);
        if (distinct.size() > 2)
            for (const auto& e : list)
                if (e.value == distinct[1]) return e;
    }
    return list[0];
}

std::int32_t AIModule107::_randomize(int val, int percentage)
{
    const int r = _random.nextInt(100 - percentage, 100 + percentage);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(val) * static_cast<std::uint32_t>(r)) / 100;
}

}  // namespace Control::AIModule
