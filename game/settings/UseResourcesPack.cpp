/*
 * Loads the pack in two steps: the pack's JSON gives two resource names, and the texts under those
 * names are parsed into the tables. Absent resources give an empty result, while bad content
 * throws, so a caller can tell the two apart.
 */
#include "game/settings/UseResourcesPack.hpp"

#include "platform/json/Json.hpp"
#include "platform/storage/Resources.hpp"

#include <string>

namespace SettingData {

UseResourcesPack::UseResourcesPack(AiLevel::AiLevelDatabase aiLevelDatabase,
                                   Matching::BotDepth::BotPercentSettings botPercentSettings)
    : _aiLevelDatabase(std::move(aiLevelDatabase)), _botPercentSettings(std::move(botPercentSettings))
{}

std::optional<UseResourcesPack> UseResourcesPack::Load(const platform::Resources& resources, std::string_view name)
{
    const auto packText = resources.load(name);
    if (!packText) return std::nullopt;
    const auto pack = platform::json::parse(*packText);
    std::string levelsName;
    std::string botName;
    // A pack that lacks a name is malformed, not missing, hence the exception.
    if (!platform::json::readField(pack, "_aiLevelDatabase", levelsName) ||
        !platform::json::readField(pack, "_botPercentSettings", botName))
        throw platform::json::JsonFormatError("resource pack: a table's resource name is missing");
    const auto levels = resources.load(levelsName);
    const auto bot = resources.load(botName);
    // Both texts must be present before either is parsed, so a missing table gives nullopt even if
    // the other is malformed.
    if (!levels || !bot) return std::nullopt;
    return UseResourcesPack(AiLevel::AiLevelDatabase::Parse(*levels),
                            Matching::BotDepth::BotPercentSettings::Parse(*bot));
}

}  // namespace SettingData
