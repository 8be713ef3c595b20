/*
 * Converts the ranking list choice to and from its name; both functions must keep the same
 * spellings for saved text to read back. Matching is case-sensitive.
 */
#include "game/ranking/ViewRankingType.hpp"

#include "foundation/ArgumentErrors.hpp"

namespace Ranking::DataType {

std::string ToString(ViewRankingType type)
{
    switch (type) {
    case ViewRankingType::Top: return "Top";
    case ViewRankingType::Around: return "Around";
    }
    // Reached only by a number cast to the enum that matches neither enumerator.
    throw ArgumentOutOfRangeError("type", static_cast<std::int64_t>(type));
}

std::optional<ViewRankingType> ParseViewRankingType(std::string_view text)
{
    if (text == "Top") return ViewRankingType::Top;
    if (text == "Around") return ViewRankingType::Around;
    return std::nullopt;
}

}  // namespace Ranking::DataType
