#pragma once
// One named line of play: its book entries keyed by the disc count of the
// position before the move, keys kept in the order first added (the compiled
// file is written in that order).

#include "JosekiList.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Control::AIModule {

class JosekiPattern {
public:
    void Add(int stones, const JosekiSet& sets);

    // The book move for black to move against white, or -1.
    int find_pos(std::uint64_t black, std::uint64_t white) const;

    // One line per entry: disc count + "," + the entry's pack().
    std::vector<std::string> pack() const;

    const std::vector<std::pair<int, JosekiList>>& patterns() const { return _patterns; }

private:
    const JosekiList* _find(int stones) const;

    std::vector<std::pair<int, JosekiList>> _patterns;
};

// The 16 lowercase hex digits the book files use for a bitboard.
std::string joseki_hex(std::uint64_t stones);

}  // namespace Control::AIModule
