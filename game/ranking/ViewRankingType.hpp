#pragma once
// Which ranking list is shown; the app-wide settings keep the last one under
// the enumerator's name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ranking::DataType {

enum class ViewRankingType : std::int32_t {
    Top = 0,
    Around = 1,
};

// "Top" or "Around".
std::string ToString(ViewRankingType type);
// The value named exactly by text; none for any other text.
std::optional<ViewRankingType> ParseViewRankingType(std::string_view text);

}  // namespace Ranking::DataType
