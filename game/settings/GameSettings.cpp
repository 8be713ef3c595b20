/*
 * Keeps the current game's record in a slot of the app context, so that one scene can set it and
 * another read it. Create is the one place that makes and fills the slot, so the slot's existence
 * tells Instance and HasInstance whether a game has been set up.
 */
#include "game/settings/GameSettings.hpp"

#include "platform/runtime/AppContext.hpp"

#include <stdexcept>

namespace Settings {

namespace {

struct GameSettingsSlot {
    std::shared_ptr<const GameSettings> instance;
};

}  // namespace

GameSettings::GameSettings(GameMode mode, std::string otherUuid, std::string otherName, GridState myColor,
                           SettingData::AiLevel::AiParameter aIParam, float beforeRate, float otherBeforeRate)
    : _mode(mode),
      _otherUuid(std::move(otherUuid)),
      _otherName(std::move(otherName)),
      _myColor(myColor),
      _aiParam(aIParam),
      _beforeRate(beforeRate),
      _otherBeforeRate(otherBeforeRate)
{}

std::shared_ptr<const GameSettings> GameSettings::Create(GameMode mode, std::string otherUuid, std::string otherName,
                                                         GridState myColor, SettingData::AiLevel::AiParameter aIParam,
                                                         float beforeRate, float otherBeforeRate)
{
    auto settings = std::make_shared<const GameSettings>(mode, std::move(otherUuid), std::move(otherName), myColor,
                                                         aIParam, beforeRate, otherBeforeRate);
    // The record is complete before the slot changes, so a reader sees either the old record or
    // the new one, never a mix. The old one lives on while someone still holds its pointer.
    platform::AppContext::current().slot<GameSettingsSlot>().instance = settings;
    return settings;
}

std::shared_ptr<const GameSettings> GameSettings::Instance()
{
    // Uses find rather than slot, which would create an empty slot and make HasInstance answer
    // true with no record behind it.
    if (auto* slot = platform::AppContext::current().slots().find<GameSettingsSlot>()) return slot->instance;
    throw std::logic_error("GameSettings: no game has been set up");
}

bool GameSettings::HasInstance()
{
    // Tolerates having no current context and answers false, so it can be asked before Instance,
    // which needs one.
    auto* context = platform::AppContext::tryCurrent();
    return context && context->slots().contains<GameSettingsSlot>();
}

}  // namespace Settings
