#pragma once
// Search module v1.0.5: v1.0.4 with the opening book, read from the folder
// "JyosekiCSV" of the working directory.

#include "NegaScoutWithBook.hpp"

namespace Control::AIModule {

class AIModule105 : public NegaScoutWithBook {
public:
    explicit AIModule105(std::optional<std::uint64_t> seed = std::nullopt) : NegaScoutWithBook("JyosekiCSV", seed) {}

    std::string file_version() const override { return "v1.0.5"; }
    // Levels 0..100 give depths 5..15; above 50 the book is on.
    void setLevel(int level) override { _setLevelAndDepth(level, level / 10 + 5); }
};

}  // namespace Control::AIModule
