#pragma once
// The opponent's profile as a fetch left it. A refused or failed request, a
// success without a record, and a record whose numbers do not read all count
// as "nothing fetched": a peer's or the server's bad figure never becomes an
// exception in matchmaking.

#include "foundation/UserData.hpp"
#include "foundation/net/GetUserReceiveData.hpp"
#include "foundation/net/NetworkResponse.hpp"

#include <optional>
#include <string>

namespace Matching {

std::optional<UserData> ReadFetchedProfile(const Network::Api::NetworkResponse<Network::Api::GetUserReceiveData>& reply,
                                           const std::optional<std::string>& overrideUuid);

// No uuid, no name, (0, 0, 0, 1500, avatar -1): what a failed fetch gives.
UserData EmptyOpponent();

}  // namespace Matching
