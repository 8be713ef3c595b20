#pragma once
#include "foundation/net/IUserApiAccess.hpp"

namespace Network::Api {

// The REST client's result upload.
class IResultApiAccess {
public:
    virtual ~IResultApiAccess() = default;
    // result: SendDataConvert::GetResultFormatInApi of the winner.
    virtual ApiTask<ReceiveStatus> SaveResult(std::string blackUuid, std::string whiteUuid, std::string record,
                                              std::int32_t result, OptionalText token,
                                              platform::CancellationToken ct) = 0;
};

}  // namespace Network::Api
