/*
 * Builds engine-strength values and turns them and their mode into text.
 */
#include "game/settings/AiParameter.hpp"

namespace SettingData::AiLevel {

AiParameter::AiParameter(std::int32_t level, std::int32_t maxDepth, AiMode aiMode, std::int32_t negativeRatio,
                         bool useTheory)
    : _level(level), _maxDepth(maxDepth), _aiMode(aiMode), _negativeRatio(negativeRatio), _useTheory(useTheory)
{}

AiParameter AiParameter::Invalid()
{
    return AiParameter(1, 1, AiMode::B, 10, false);
}

std::string AiParameter::ToString() const
{
    // The AiLevel:: prefix is needed because the member ToString hides the free function.
    // _useTheory is left out, so two values that differ only there print alike.
    return "AI : Level:" + std::to_string(_level) + ", Depth:" + std::to_string(_maxDepth) +
        ", Mode:" + AiLevel::ToString(_aiMode) + ", Negative:" + std::to_string(_negativeRatio);
}

std::string ToString(AiMode mode)
{
    switch (mode) {
    case AiMode::A: return "A";
    case AiMode::B: return "B";
    }
    return std::to_string(static_cast<std::int32_t>(mode));
}

}  // namespace SettingData::AiLevel
