#pragma once
// The record a game starts from, handed by matchmaking, practice select or
// the result screen to the game scene: replaced whole by each Create, never
// edited. The phone's slot holds the current one; a reader that keeps it
// keeps that game's record even after the next Create.

#include "foundation/GridState.hpp"
#include "game/settings/AiParameter.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace Settings {

class GameSettings {
public:
    enum class GameMode : std::int32_t {
        Single = 0,  // practice against the engine
        Multi = 1,  // online against a person
        BotMatch = 2,  // online screen, the engine in place of a person
    };

    GameSettings(GameMode mode, std::string otherUuid, std::string otherName, GridState myColor,
                 SettingData::AiLevel::AiParameter aIParam, float beforeRate, float otherBeforeRate);

    // Builds a new record and makes it the current phone's Instance.
    static std::shared_ptr<const GameSettings> Create(GameMode mode, std::string otherUuid, std::string otherName,
                                                      GridState myColor, SettingData::AiLevel::AiParameter aIParam,
                                                      float beforeRate, float otherBeforeRate);
    // The current phone's record; std::logic_error before the first Create.
    static std::shared_ptr<const GameSettings> Instance();
    static bool HasInstance();

    GameMode Mode() const { return _mode; }
    // Empty in practice games.
    const std::string& OtherUuid() const { return _otherUuid; }
    const std::string& OtherName() const { return _otherName; }
    GridState MyColor() const { return _myColor; }
    const SettingData::AiLevel::AiParameter& AiParam() const { return _aiParam; }
    // -1 when there is none.
    float BeforeRate() const { return _beforeRate; }
    float OtherBeforeRate() const { return _otherBeforeRate; }

private:
    GameMode _mode;
    std::string _otherUuid;
    std::string _otherName;
    GridState _myColor;
    SettingData::AiLevel::AiParameter _aiParam;
    float _beforeRate;
    float _otherBeforeRate;
};

}  // namespace Settings
