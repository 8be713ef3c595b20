/*
 * Turns the JSON level table into a list of AI parameters, or throws JsonFormatError when the
 * content does not fit. Parse walks the array and ReadEntry checks each entry, so a database it
 * returns has no gaps: level n stands at index n - 1.
 */
#include "game/settings/AiLevelDatabase.hpp"

#include "platform/json/Json.hpp"

#include <string>

namespace SettingData::AiLevel {

namespace {

using platform::json::JsonFormatError;

// The index serves both the error text and the check of the level number.
AiParameter ReadEntry(const platform::json::Json& entry, std::size_t index)
{
    const std::string where = "level table entry " + std::to_string(index);
    if (!entry.is_object()) throw JsonFormatError(where + " is not an object");
    std::int32_t level = 0;
    std::int32_t maxDepth = 0;
    std::int32_t mode = 0;
    std::int32_t negativeRatio = 0;
    bool useTheory = false;
    using platform::json::readField;
    if (!readField(entry, "_level", level) || !readField(entry, "_maxDepth", maxDepth) ||
        !readField(entry, "_aiMode", mode) || !readField(entry, "_negativeRatio", negativeRatio) ||
        !readField(entry, "_useTheory", useTheory))
        throw JsonFormatError(where + " lacks a field or has one of the wrong type");
    // Checked before the cast below, so no number outside the two modes becomes an AiMode.
    if (mode != static_cast<std::int32_t>(AiMode::A) && mode != static_cast<std::int32_t>(AiMode::B))
        throw JsonFormatError(where + " has the unknown mode " + std::to_string(mode));
    // Entry 0 must hold level 1, entry 1 level 2 and so on; StartPracticeGame picks its entry by
    // position and relies on this.
    if (level != static_cast<std::int32_t>(index) + 1)
        throw JsonFormatError(where + " holds level " + std::to_string(level));
    return AiParameter(level, maxDepth, static_cast<AiMode>(mode), negativeRatio, useTheory);
}

}  // namespace

AiLevelDatabase::AiLevelDatabase(std::vector<AiParameter> aiParameters) : _aiParameters(std::move(aiParameters)) {}

AiLevelDatabase AiLevelDatabase::Parse(std::string_view text)
{
    const auto json = platform::json::parse(text);
    if (!json.is_array()) throw JsonFormatError("level table: not an array");
    std::vector<AiParameter> entries;
    entries.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) entries.push_back(ReadEntry(json[i], i));
    // Longer tables are accepted, but the extra entries have passed the same checks.
    if (entries.size() < static_cast<std::size_t>(RequiredLevels))
        throw JsonFormatError("level table: " + std::to_string(entries.size()) + " levels, " +
                              std::to_string(RequiredLevels) + " needed");
    return AiLevelDatabase(std::move(entries));
}

}  // namespace SettingData::AiLevel
