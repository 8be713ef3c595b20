/*
 * Asks the book first and runs the deepening search only when it answers -1; the book is then told
 * which position was searched.
 */
#include "NegaScoutWithBook.hpp"

#include <algorithm>
#include <bit>

namespace Control::AIModule {

NegaScoutWithBook::NegaScoutWithBook(const std::string& josekiPath, std::optional<std::uint64_t> seed)
    : NegaScoutCore(true, seed), _book(josekiPath, seed, &log())
{}

void NegaScoutWithBook::_setLevelAndDepth(int level, int depth)
{
    _level = level;
    _depth = std::max(depth, 1);
    if (level > 50) {
        // Levels 51 to 60 give pattern level 0, and 100 gives 4. At 50 or below, -1 turns the book
        // off and leaves its own level unchanged.
        _pattern_level = (level - 51) / 10;
        _book.set_level(_pattern_level);
    } else {
        _pattern_level = -1;
    }
}

int NegaScoutWithBook::search(std::uint64_t me, std::uint64_t en, int /*limit*/)
{
    ConsoleLog("File Version " + file_version(), true);
    if (const int pos = _book.move(me, en, _pattern_level != -1); pos != -1) {
        clearLastSearch();
        return pos;
    }
    const RootList list = _deepeningSearch(me, en);
    _book.searched(me, en);
    return std::countr_zero(list[0].pos);
}

}  // namespace Control::AIModule
