#pragma once
// The opponent is the bot: the server's "BotUuid" account gives its rating,
// the engine plays at a depth drawn by weight within the limit of the user's
// rating band, and "GameMain" loads at once.

#include "foundation/net/IUserApiAccess.hpp"
#include "game/matching/botdepth/IGetBotDepth.hpp"
#include "game/matching/process/IMatchProcess.hpp"
#include "game/settings/BotPercentSettings.hpp"

#include <memory>
#include <optional>
#include <string>

class RandomGenerator;

namespace Matching {

class BotMatchProcess final : public IMatchProcess {
public:
    // The bot's name on the screens.
    static constexpr const char* BotName = "Bot";

    // random: the generator of the avatar, colour and depth draws; the
    // phone's shared one when null.
    BotMatchProcess(std::shared_ptr<Network::Api::IUserApiAccess> userApiAccess,
                    const BotDepth::BotPercentSettings& settings, float beforeRate, RandomGenerator* random = nullptr);

    platform::Task<AppearOtherResult> AppearOther(platform::CancellationToken token) override;
    // Draws the colour and the depth; otherName is the bot's ("Bot").
    void MakeGameSettings(std::string otherName) override;
    bool CanPlayGame() override { return true; }
    void LoadGameScene(platform::CancellationToken token) override;

private:
    RandomGenerator& Random() const;

    std::unique_ptr<BotDepth::IGetBotDepth> _botDepthGetter;
    BotDepth::BotDepthLimitTable _limitTable;
    float _beforeRate;
    std::shared_ptr<Network::Api::IUserApiAccess> _userApiAccess;
    float _otherBeforeRate = UserData::Profile::DefaultRate;
    std::optional<UserData> _matchOtherData;
    RandomGenerator* _random;
};

}  // namespace Matching
