#pragma once
// Module v1.0.2: the early search (see EarlySearchCore) as it was last kept.

#include "EarlySearchCore.hpp"

#include <optional>

namespace Control::AIModule {

class AIModule102 : public EarlySearchCore {
public:
    // The seed is taken like every version's; this module draws no random numbers.
    explicit AIModule102(std::optional<std::uint64_t> /*seed*/ = std::nullopt,
                         std::shared_ptr<WorkbenchClock> clock = WorkbenchClock::real())
        : EarlySearchCore(Rules{5, true, false, false, true, true}, std::move(clock))
    {}

    std::string file_version() const override { return "v1.0.2"; }
};

}  // namespace Control::AIModule
