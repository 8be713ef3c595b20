/*
 * Reduces a user-data reply to a profile or nullopt, and builds the blank opponent that stands for
 * nullopt.
 */
#include "game/matching/process/FetchedProfile.hpp"

#include "foundation/FormatError.hpp"

#include <memory>

namespace Matching {

std::optional<UserData> ReadFetchedProfile(const Network::Api::NetworkResponse<Network::Api::GetUserReceiveData>& reply,
                                           const std::optional<std::string>& overrideUuid)
{
    // Success is tested first because the received data is dereferenced right after.
    if (!reply.IsSucceed() || !reply.receiveData()->data) return std::nullopt;
    try {
        return reply.receiveData()->data->ConvertToUserData(overrideUuid);
    } catch (const FormatError&) {
        // Only FormatError becomes nullopt; other exceptions reach the caller.
        return std::nullopt;
    }
}

UserData EmptyOpponent()
{
    return UserData(std::string(), std::string(), std::make_shared<UserData::Profile>(UserData::Profile::Unknown()));
}

}  // namespace Matching
