#pragma once
// The practice levels' engine settings, editor data shipped as a JSON
// resource: an array of AiParameter objects under their field names
// ("_level", "_maxDepth", "_aiMode" as 0 or 1, "_negativeRatio",
// "_useTheory"), entry i holding level i + 1.

#include "game/settings/AiParameter.hpp"

#include <string_view>
#include <vector>

namespace SettingData::AiLevel {

class AiLevelDatabase {
public:
    // The game's levels need at least this many entries.
    static constexpr int RequiredLevels = 100;

    AiLevelDatabase() = default;
    explicit AiLevelDatabase(std::vector<AiParameter> aiParameters);

    // Raises platform::json::JsonFormatError for malformed text, an entry out of
    // level order, an unknown mode or fewer than RequiredLevels entries.
    static AiLevelDatabase Parse(std::string_view text);

    const std::vector<AiParameter>& AiParameters() const { return _aiParameters; }

private:
    std::vector<AiParameter> _aiParameters;
};

}  // namespace SettingData::AiLevel
