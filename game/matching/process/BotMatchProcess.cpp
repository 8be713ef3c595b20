#include "game/matching/process/BotMatchProcess.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/BotSettings.hpp"
#include "foundation/LoadScreenController.hpp"
#include "foundation/RandomGenerator.hpp"
#include "foundation/SceneChanger.hpp"
#include "game/matching/botdepth/GetRandomBotDepthFromSettings.hpp"
#include "game/matching/process/FetchedProfile.hpp"
#include "game/matching/process/GameSceneLoad.hpp"
#include "game/savedata/PlayerRecordSaveData.hpp"
#include "game/scene/GameMainScene.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/AppContext.hpp"

namespace Matching {

namespace {

// The bot's avatar is one of the first ten.
constexpr std::int32_t BotAvatarCount = 10;

}  // namespace

BotMatchProcess::BotMatchProcess(std::shared_ptr<Network::Api::IUserApiAccess> userApiAccess,
                                 const BotDepth::BotPercentSettings& settings, float beforeRate,
                                 RandomGenerator* random)
    : _botDepthGetter(std::make_unique<BotDepth::GetRandomBotDepthFromSettings>(settings, random)),
      _limitTable(settings.DepthLimits()),
      _beforeRate(beforeRate),
      _userApiAccess(std::move(userApiAccess)),
      _random(random)
{}

RandomGenerator& BotMatchProcess::Random() const
{
    return _random != nullptr ? *_random : PhoneRandom::Current();
}

platform::Task<AppearOtherResult> BotMatchProcess::AppearOther(platform::CancellationToken token)
{
    const auto api = _userApiAccess;
    const auto reply = co_await api->GetUserData(BotSettings::Uuid, std::nullopt, token);
    // A cancelled request answers as a failed one; it is a cancellation here, not an error to show.
    token.throwIfCancellationRequested();
    // Only the account's rating counts; its record and name are not the bot's.
    const std::optional<UserData> account = ReadFetchedProfile(reply, std::string(BotSettings::Uuid));
    if (!account) co_return AppearOtherResult{false, EmptyOpponent()};
    _otherBeforeRate = account->UserProfile()->Rate();
    UserData bot(BotSettings::Uuid, BotName, std::make_shared<UserData::Profile>(UserData::Profile::Unknown()));
    bot.UserProfile()->SetAvatarId(Random().Next(BotAvatarCount));
    _matchOtherData = bot;
    co_return AppearOtherResult{true, bot};
}

void BotMatchProcess::MakeGameSettings(std::string otherName)
{
    // The statistics matchmaking stored a moment ago; a new account's when there are none.
    const SaveData::PlayerRecordSaveData myRecord =
        SaveData::PlayerRecordSaveData::Load().value_or(SaveData::PlayerRecordSaveData());
    const int maxDepth = _limitTable.GetDepthLimit(myRecord.rate);
    const std::int32_t colorDraw = Random().Next(100);
    const int depth = _botDepthGetter->Get(maxDepth);
    const GridState myColor = colorDraw % 2 == 1 ? GridState::White : GridState::Black;
    Settings::GameSettings::Create(
        Settings::GameSettings::GameMode::BotMatch, BotSettings::Uuid, std::move(otherName), myColor,
        SettingData::AiLevel::AiParameter(1, depth, SettingData::AiLevel::AiMode::A, 10, false), _beforeRate,
        _otherBeforeRate);
}

void BotMatchProcess::LoadGameScene(platform::CancellationToken token)
{
    if (token.isCancellationRequested()) return;
    GenericUIParts::LoadScreenController::SetActive(true);
    // The action may run after this process is gone: it holds a copy, not this.
    const std::optional<UserData> other = _matchOtherData;
    RunGameSceneChange(Utility::SceneChanger::InvokeActionOnloadScene(
        SceneNames::GameMain, 0.0f, [other](const platform::SceneRef&) { EnterGameScene(other); }, std::move(token)));
}

}  // namespace Matching
