#pragma once
// The user's own statistics as last fetched from the server, kept as the
// compact JSON of the preference "PlayerData", so the app can show them and
// choose the bot's strength band when the server cannot be reached.

#include "foundation/UserData.hpp"
#include "platform/json/Json.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace SaveData {

class PlayerRecordSaveData {
public:
    PlayerRecordSaveData() = default;
    PlayerRecordSaveData(std::int32_t win, std::int32_t lose, std::int32_t even, float rate);
    // The profile's four values; an absent profile gives (0, 0, 0, 1500).
    explicit PlayerRecordSaveData(const UserData& userData);

    UserData ConvertToUserData(std::string uuid, std::string name) const;

    // The stored value; none when "PlayerData" is missing or not a record.
    static std::optional<PlayerRecordSaveData> Load();
    // Stores "name" and "PlayerData" for a fetched profile of the user and saves the preferences.
    static void SaveMyStatus(const UserData& data);

    std::int32_t win = 0;
    std::int32_t lose = 0;
    std::int32_t even = 0;
    float rate = UserData::Profile::DefaultRate;
};

void readJson(const platform::json::Json& in, PlayerRecordSaveData& out);
void writeJson(platform::json::OrderedJson& out, const PlayerRecordSaveData& data);

}  // namespace SaveData
