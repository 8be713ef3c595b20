#pragma once
#include "foundation/net/IUserApiAccess.hpp"
#include "foundation/net/ResultReceiveData.hpp"

namespace Network::Api {

// The REST client's result upload.
class IResultApiAccess {
public:
    virtual ~IResultApiAccess() = default;
    // result: SendDataConvert::GetResultFormatInApi of the winner. gameId: the finished game's
    // id, sent as "game_id" when given; the server stores a game with an id it already holds
    // never again and answers the repeat as it answered the first, naming the game it keeps.
    virtual ApiTask<SaveResultReceiveData> SaveResult(std::string blackUuid, std::string whiteUuid, std::string record,
                                                      std::int32_t result, OptionalText token,
                                                      platform::CancellationToken ct,
                                                      OptionalText gameId = std::nullopt) = 0;
};

}  // namespace Network::Api
