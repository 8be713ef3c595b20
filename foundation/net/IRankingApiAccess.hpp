/*
 * Declares two asynchronous ranking queries with one reply type, so a caller can handle both
 * results alike.
 */
#pragma once
#include "foundation/net/IUserApiAccess.hpp"
#include "foundation/net/RankingReceiveData.hpp"

namespace Network::Api {

// The REST client's top and around-me rankings.
class IRankingApiAccess {
public:
    virtual ~IRankingApiAccess() = default;
    virtual ApiTask<RankingReceiveData> GetTop(std::int32_t range, OptionalText token,
                                               platform::CancellationToken ct) = 0;
    // Unlike the token, uuid is a plain string, so a caller has to supply one here.
    virtual ApiTask<RankingReceiveData> GetAroundRank(std::string uuid, std::int32_t range, OptionalText token,
                                                      platform::CancellationToken ct) = 0;
};

}  // namespace Network::Api
