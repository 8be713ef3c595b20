#include "NegaScoutWithBook.hpp"

#include <algorithm>
#include <bit>
#include <iostream>

namespace Control::AIModule {

NegaScoutWithBook::NegaScoutWithBook(const std::string& josekiPath, std::optional<std::uint64_t> seed)
    : NegaScoutCore(true, seed),
      _patterns(josekiPath, seed ? std::optional<std::uint64_t>(Random::derive(*seed, SEED_BOOK)) : std::nullopt)
{
}

void NegaScoutWithBook::_setLevelAndDepth(int level, int depth)
{
    _level = level;
    _depth = std::max(depth, 1);
    if (level > 50) {
        _pattern_level = (level - 51) / 10;
        _patterns.set_level(_pattern_level);
    } else {
        _pattern_level = -1;
    }
}

int NegaScoutWithBook::search(std::uint64_t me, std::uint64_t en, int /*limit*/)
{
    ConsoleLog("File Version " + file_version(), true);
    std::cout << "Look for pattern\n";
    if (_pattern_level != -1 && (me != _before_black || en != _before_white)) {
        const int pos = _patterns.find_pos(me, en);
        if (pos != -1) {
            _before_black = me;
            _before_white = en;
            clearLastSearch();
            return pos;
        }
    }
    std::cout << "cannot find pattern\n";
    const RootList list = _deepeningSearch(me, en);
    _before_black = me;
    _before_white = en;
    return std::countr_zero(list[0].pos);
}

}  // namespace Control::AIModule
