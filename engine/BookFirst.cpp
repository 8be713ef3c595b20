/*
 * Consults the book for a move and remembers each position it answered, so that asking again at
 * once yields -1 and leaves the move to a search.
 */
#include "BookFirst.hpp"

#include "NegaScoutCore.hpp"

namespace Control::AIModule {

BookFirst::BookFirst(const std::string& josekiPath, std::optional<std::uint64_t> moduleSeed, const LogSink* log)
    : _log(log),
      _patterns(josekiPath,
                moduleSeed ? std::optional<std::uint64_t>(Random::derive(*moduleSeed, NegaScoutCore::SEED_BOOK))
                           : std::nullopt,
                log)
{}

int BookFirst::move(std::uint64_t me, std::uint64_t en, bool enabled)
{
    LogSink::write(_log, "Look for pattern\n");
    if (enabled && (me != _before_black || en != _before_white)) {
        const int pos = _patterns.find_pos(me, en);
        if (pos != -1) {
            // Recorded only on a hit; after a miss the remembered position stays as it was until
            // searched() is called.
            searched(me, en);
            return pos;
        }
    }
    LogSink::write(_log, "cannot find pattern\n");
    return -1;
}

void BookFirst::searched(std::uint64_t me, std::uint64_t en)
{
    _before_black = me;
    _before_white = en;
}

}  // namespace Control::AIModule
