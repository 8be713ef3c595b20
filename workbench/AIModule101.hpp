#pragma once
// Module v1.0.1 (version text "v1.0.2"): the early search with its evaluation
// one stage later than v1.0.2, no cap of the depth by the disc count, -1 for a
// side without a move, and analysis records keyed "depth" first in upper-case
// hexadecimal.
//
// Its tables hold exactly the 60 stored stages. A stage of 60 or more (which its
// own search never reaches: a full board is always scored as an ended game)
// reads the zero rows beyond them and scores 0, as in every later version.

#include "EarlySearchCore.hpp"

#include <optional>

namespace Control::AIModule {

class AIModule101 : public EarlySearchCore {
public:
    // The seed is taken like every version's; this module draws no random numbers.
    explicit AIModule101(std::optional<std::uint64_t> /*seed*/ = std::nullopt,
                         std::shared_ptr<WorkbenchClock> clock = WorkbenchClock::real())
        : EarlySearchCore(Rules{4, false, true, true, false, false}, std::move(clock))
    {}

    std::string file_version() const override { return "v1.0.2"; }
};

}  // namespace Control::AIModule
