#pragma once
// Search module v1.0.6: v1.0.5 with the book folder given, the level mapping
// of v1.0.7, an explicit maximum depth and a way to empty the table.

#include "NegaScoutWithBook.hpp"

#include <algorithm>
#include <string>

namespace Control::AIModule {

class AIModule106 : public NegaScoutWithBook {
public:
    explicit AIModule106(const std::string& josekiPath, std::optional<std::uint64_t> seed = std::nullopt)
        : NegaScoutWithBook(josekiPath, seed)
    {}

    std::string file_version() const override { return "v1.0.6"; }
    // Levels 0..100 give depths 1..11; above 50 the book is on.
    void setLevel(int level) override { _setLevelAndDepth(level, level / 10 + 1); }
    void setDepth(int depth) { _depth = std::max(depth, 1); }
    void reset() { hashs()->reset(); }
};

}  // namespace Control::AIModule
