/*
 * Requests the profile for the uuid saved in the preferences and returns its rating. The accessor
 * must exist before it is used, so it is created first when there is none. A result of -1 is a
 * value that ResultValidate::ValidateRate refuses as unusable.
 */
#include "game/result/RateWhenBattleFinished.hpp"

#include "foundation/PrefsKey.hpp"
#include "foundation/net/OstrelApi.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/storage/PhoneStorage.hpp"

#include <exception>

namespace GameMain::GameProcess::OutGame {

platform::Task<float> FetchRateWhenBattleFinished(platform::CancellationToken token)
{
    Network::Api::OstrelApiAccessor::CreateWhenInstanceIsNull(
        [] { return std::make_shared<Network::Api::OstrelApi>(); });
    const auto api = Network::Api::OstrelApiAccessor::Accessor()->UserApiAccess();
    const std::string uuid = platform::PhoneStorage::current().preferences().getString(PrefsKey::UuidKey, "");
    const auto reply = co_await api->GetUserData(uuid, std::nullopt, std::move(token));
    // A successful reply can still lack its data, so that is tested before it is dereferenced
    // below.
    if (!reply.IsSucceed() || !reply.receiveData()->data) co_return -1.0f;
    // Only reading the profile is covered here; a conversion error is logged and falls through to
    // the -1 at the end.
    try {
        co_return reply.receiveData()->data->GetProfile().Rate();
    } catch (const std::exception& error) {
        platform::AppContext::current().log().warning(std::string("The rating after the game is unreadable: ") +
                                                      error.what());
    }
    co_return -1.0f;
}

}  // namespace GameMain::GameProcess::OutGame
