/*
 * Declares the request that uploads a finished game: the caller hands over both players' uuids,
 * the record text and a result code, and gets a task that yields the server's reply.
 */
#pragma once
#include <memory>

#include "foundation/net/IResultApiAccess.hpp"
#include "foundation/net/ISendRequest.hpp"

namespace Network::Api {

class ResultApi : public IResultApiAccess {
public:
    static constexpr const char* SaveResultAction = "result/save";

    ResultApi(std::shared_ptr<ISendRequest> sendRequest, int timeOutLimit);

    ApiTask<SaveResultReceiveData> SaveResult(std::string blackUuid, std::string whiteUuid, std::string record,
                                              std::int32_t result, OptionalText token, platform::CancellationToken ct,
                                              OptionalText gameId = std::nullopt) override;

private:
    // Shared ownership keeps the sender alive at least as long as this object, whoever else holds
    // it.
    std::shared_ptr<ISendRequest> _sendRequest;
    int _timeOutLimit;
};

}  // namespace Network::Api
