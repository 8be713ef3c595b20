#pragma once

// The bot opponent's uuid, and the server account whose rating stands in for the bot's.
class BotSettings {
public:
    static constexpr const char* Uuid = "BotUuid";
};
