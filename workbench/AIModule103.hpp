#pragma once
// Search module v1.0.3: the shared search without the transposition table,
// without the opening book and without a trace of its own around the search.

#include "engine/NegaScoutCore.hpp"

namespace Control::AIModule {

class AIModule103 : public NegaScoutCore {
public:
    explicit AIModule103(std::optional<std::uint64_t> seed = std::nullopt) : NegaScoutCore(false, seed) {}

    std::string file_version() const override { return "v1.0.3"; }
    int search(std::uint64_t me, std::uint64_t en, int limit) override;
    // Levels 0..100 give depths 5..15.
    void setLevel(int level) override;
};

}  // namespace Control::AIModule
