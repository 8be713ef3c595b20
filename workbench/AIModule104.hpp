#pragma once
// Search module v1.0.4: v1.0.3 with the transposition table ordering the search.

#include "engine/NegaScoutCore.hpp"

namespace Control::AIModule {

class AIModule104 : public NegaScoutCore {
public:
    explicit AIModule104(std::optional<std::uint64_t> seed = std::nullopt) : NegaScoutCore(true, seed) {}

    std::string file_version() const override { return "v1.0.4"; }
    int search(std::uint64_t me, std::uint64_t en, int limit) override;
    // Levels 0..100 give depths 5..15.
    void setLevel(int level) override;
};

}  // namespace Control::AIModule
