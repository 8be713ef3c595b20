/*
 * Converts the user's statistics between the profile in UserData, this plain record and the JSON
 * text in the preferences. SaveMyStatus goes from profile to stored text, Load reads the text
 * back, and ConvertToUserData builds a profile from the values. Saving uses writeJson and loading
 * readJson, so a field's key must be the same in both.
 */
#include "game/savedata/PlayerRecordSaveData.hpp"

#include "foundation/PrefsKey.hpp"
#include "platform/storage/PhoneStorage.hpp"

#include <cmath>

namespace SaveData {

using platform::json::readField;
using platform::json::writeField;

PlayerRecordSaveData::PlayerRecordSaveData(std::int32_t winValue, std::int32_t loseValue, std::int32_t evenValue,
                                           float rateValue)
    : win(winValue), lose(loseValue), even(evenValue), rate(rateValue)
{}

PlayerRecordSaveData::PlayerRecordSaveData(const UserData& userData)
{
    if (const auto& profile = userData.UserProfile()) {
        win = profile->Win();
        lose = profile->Lose();
        even = profile->Even();
        rate = profile->Rate();
    }
}

UserData PlayerRecordSaveData::ConvertToUserData(std::string uuid, std::string name) const
{
    return UserData(std::move(uuid), std::move(name), std::make_shared<UserData::Profile>(win, lose, even, rate, -1));
}

std::optional<PlayerRecordSaveData> PlayerRecordSaveData::Load()
{
    auto& prefs = platform::PhoneStorage::current().preferences();
    const auto json = platform::json::tryParse(prefs.getString(PrefsKey::PlayerDataKey, ""));
    // Valid JSON that is not an object, such as a bare number or an array, is turned down too,
    // since readJson looks its fields up by name.
    if (!json || !json->is_object()) return std::nullopt;
    PlayerRecordSaveData data;
    readJson(*json, data);
    return data;
}

void PlayerRecordSaveData::SaveMyStatus(const UserData& data)
{
    auto& prefs = platform::PhoneStorage::current().preferences();
    // Both preferences are set before the one save at the end, so the name and the statistics are
    // saved together.
    prefs.setString(PrefsKey::NameKey, data.Name());
    platform::json::OrderedJson out = platform::json::OrderedJson::object();
    // The data should carry a profile: without one, the default statistics replace those stored
    // before.
    writeJson(out, PlayerRecordSaveData(data));
    prefs.setString(PrefsKey::PlayerDataKey, platform::json::writeCompact(out));
    prefs.save();
}

void readJson(const platform::json::Json& in, PlayerRecordSaveData& out)
{
    readField(in, "win", out.win);
    readField(in, "lose", out.lose);
    readField(in, "even", out.even);
    // Read into a local first, so that out.rate keeps its earlier value when the field cannot be
    // read or is not finite.
    float rate = out.rate;
    if (readField(in, "rate", rate) && std::isfinite(rate)) out.rate = rate;
}

void writeJson(platform::json::OrderedJson& out, const PlayerRecordSaveData& data)
{
    writeField(out, "win", data.win);
    writeField(out, "lose", data.lose);
    writeField(out, "even", data.even);
    writeField(out, "rate", data.rate);
}

}  // namespace SaveData
