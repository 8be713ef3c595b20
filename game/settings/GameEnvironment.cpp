/*
 * Loads the settings into one shared object and keeps the stored preferences in step with it.
 * instance() hands out the object in the phone's slot and falls back on Create, which reads the
 * preferences and the pack. Each setter changes the member, writes the same key that Create reads,
 * then saves.
 */
#include "game/settings/GameEnvironment.hpp"

#include "foundation/PrefsKey.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/storage/PhoneStorage.hpp"

#include <stdexcept>

namespace SetUpApp {

namespace {

struct EnvironmentSlot {
    std::shared_ptr<GameEnvironment> instance;
};

// Looked up anew on each call, so a setter writes to the phone that is current at that moment.
platform::PreferencesStore& Preferences()
{
    return platform::PhoneStorage::current().preferences();
}

}  // namespace

GameEnvironment::GameEnvironment(bool canPlaySound, bool enableBotMatch,
                                 Ranking::DataType::ViewRankingType viewRankingType,
                                 SettingData::UseResourcesPack resourcesPack)
    : _canPlaySound(canPlaySound),
      _enableBotMatch(enableBotMatch),
      _viewRankingType(viewRankingType),
      _resourcesPack(std::move(resourcesPack))
{}

std::shared_ptr<GameEnvironment> GameEnvironment::Create()
{
    auto& storage = platform::PhoneStorage::current();
    const auto& preferences = storage.preferences();
    // A switch never stored counts as on, through the default True. A stored number other than 1
    // reads as off.
    const bool sound = preferences.getInt(PrefsKey::CanPlaySoundKey, True) == True;
    const bool bot = preferences.getInt(PrefsKey::EnableBotKey, True) == True;
    // Text that names no ranking type falls back to Top instead of failing.
    const auto ranking =
        Ranking::DataType::ParseViewRankingType(preferences.getString(PrefsKey::ViewRankingTypeKey, ""))
            .value_or(Ranking::DataType::ViewRankingType::Top);
    auto pack = SettingData::UseResourcesPack::Load(storage.resources(), ResourcePackPath);
    if (!pack) throw std::runtime_error("Resources.Load Failed!");
    auto environment = std::make_shared<GameEnvironment>(sound, bot, ranking, std::move(*pack));
    // Done last, so a failed load leaves an earlier instance in place. Holders of that earlier one
    // keep their own object, which does not follow later changes.
    platform::AppContext::current().slot<EnvironmentSlot>().instance = environment;
    return environment;
}

std::shared_ptr<GameEnvironment> GameEnvironment::instance()
{
    // The slot lookup does not create anything; a slot that exists but holds null is treated like
    // a missing one.
    if (auto* slot = platform::AppContext::current().slots().find<EnvironmentSlot>(); slot && slot->instance)
        return slot->instance;
    return Create();
}

void GameEnvironment::canPlaySound(bool value)
{
    _canPlaySound = value;
    Preferences().setInt(PrefsKey::CanPlaySoundKey, value ? True : False);
    Preferences().save();
}

void GameEnvironment::enableBotMatch(bool value)
{
    _enableBotMatch = value;
    Preferences().setInt(PrefsKey::EnableBotKey, value ? True : False);
    Preferences().save();
}

void GameEnvironment::viewRankingType(Ranking::DataType::ViewRankingType value)
{
    _viewRankingType = value;
    Preferences().setString(PrefsKey::ViewRankingTypeKey, Ranking::DataType::ToString(value));
    Preferences().save();
}

}  // namespace SetUpApp
