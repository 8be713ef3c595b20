#pragma once
// Module v1.0.0: a placeholder that always answers square 20, whatever the
// position, legal or not. It reports the version text "v1.0.2".

#include "engine/AbstractAIModule.hpp"

#include <cstdint>
#include <optional>

namespace Control::AIModule {

class AIModule100 : public AbstractAIModule {
public:
    // The seed is taken like every version's; this module draws no random numbers.
    explicit AIModule100(std::optional<std::uint64_t> /*seed*/ = std::nullopt) {}

    std::string file_version() const override { return "v1.0.2"; }
    int search(std::uint64_t, std::uint64_t, int) override { return 20; }
    void setLevel(int level) override { _level = level; }
    int level() const { return _level; }
};

}  // namespace Control::AIModule
