#pragma once
// The read-only data the game needs from its resources: the practice level
// table and the bot's depth tables. The pack itself is a small JSON resource
// naming the resource of each table, so each table is a file of its own that
// tools can regenerate:
//     {"_aiLevelDatabase": "game/ai_levels", "_botPercentSettings": "game/bot_percent_settings"}

#include "game/settings/AiLevelDatabase.hpp"
#include "game/settings/BotPercentSettings.hpp"

#include <optional>
#include <string_view>

namespace platform {
class Resources;
}

namespace SettingData {

class UseResourcesPack {
public:
    UseResourcesPack(AiLevel::AiLevelDatabase aiLevelDatabase,
                     Matching::BotDepth::BotPercentSettings botPercentSettings);

    // None when the pack or a table it names is missing; a malformed pack or
    // table raises platform::json::JsonFormatError.
    static std::optional<UseResourcesPack> Load(const platform::Resources& resources, std::string_view name);

    const AiLevel::AiLevelDatabase& AiLevelDatabase() const { return _aiLevelDatabase; }
    const Matching::BotDepth::BotPercentSettings& BotPercentSettings() const { return _botPercentSettings; }

private:
    AiLevel::AiLevelDatabase _aiLevelDatabase;
    Matching::BotDepth::BotPercentSettings _botPercentSettings;
};

}  // namespace SettingData
