#include "BookFirst.hpp"

#include "NegaScoutCore.hpp"

#include <iostream>

namespace Control::AIModule {

BookFirst::BookFirst(const std::string& josekiPath, std::optional<std::uint64_t> moduleSeed)
    : _patterns(josekiPath,
                moduleSeed ? std::optional<std::uint64_t>(Random::derive(*moduleSeed, NegaScoutCore::SEED_BOOK))
                           : std::nullopt)
{}

int BookFirst::move(std::uint64_t me, std::uint64_t en, bool enabled)
{
    std::cout << "Look for pattern\n";
    if (enabled && (me != _before_black || en != _before_white)) {
        const int pos = _patterns.find_pos(me, en);
        if (pos != -1) {
            searched(me, en);
            return pos;
        }
    }
    std::cout << "cannot find pattern\n";
    return -1;
}

void BookFirst::searched(std::uint64_t me, std::uint64_t en)
{
    _before_black = me;
    _before_white = en;
}

}  // namespace Control::AIModule
