#pragma once
// The shell of v1.0.5 and v1.0.6 around the shared search: the opening book
// first, unless its pattern level is -1 or the position is the one of the
// previous call (a caller asking again after refusing the answer gets a real
// search), then the search, whose best root value is played.

#include "engine/NegaScoutCore.hpp"

#include "engine/BookFirst.hpp"

#include <string>

namespace Control::AIModule {

class NegaScoutWithBook : public NegaScoutCore {
public:
    int search(std::uint64_t me, std::uint64_t en, int limit) override;

    int patternLevel() const { return _pattern_level; }
    bool josekiEnabled() const { return _pattern_level != -1; }

protected:
    NegaScoutWithBook(const std::string& josekiPath, std::optional<std::uint64_t> seed);

    // The level rule both versions share; only the depth it derives differs.
    void _setLevelAndDepth(int level, int depth);

private:
    BookFirst _book;
    int _pattern_level = 0;
};

}  // namespace Control::AIModule
