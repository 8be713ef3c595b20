/*
 * Reports a finished game to the server: both players, the moves and the result go into one form,
 * sent with the Authorization header.
 */
#include "foundation/net/ResultApi.hpp"

#include "foundation/ApiSendKey.hpp"
#include "foundation/net/ApiRequest.hpp"

namespace Network::Api {

ResultApi::ResultApi(std::shared_ptr<ISendRequest> sendRequest, int timeOutLimit)
    : _sendRequest(std::move(sendRequest)), _timeOutLimit(timeOutLimit)
{}

ApiTask<SaveResultReceiveData> ResultApi::SaveResult(std::string blackUuid, std::string whiteUuid, std::string record,
                                                     std::int32_t result, OptionalText token,
                                                     platform::CancellationToken ct, OptionalText gameId)
{
    Form form;
    form.emplace_back(ApiSendKey::BlackUuidKey, std::move(blackUuid));
    form.emplace_back(ApiSendKey::WhiteUuidKey, std::move(whiteUuid));
    form.emplace_back(ApiSendKey::RecordKey, std::move(record));
    // The result number is sent as decimal text and is not checked here.
    form.emplace_back(ApiSendKey::ResultKey, std::to_string(result));
    // The field is left out altogether when there is no gameId, so the server can tell a missing
    // id from an empty one.
    if (gameId) form.emplace_back(ApiSendKey::GameIdKey, std::move(*gameId));
    return SendApiRequest<SaveResultReceiveData>(_sendRequest, SaveResultAction, std::move(form), true, _timeOutLimit,
                                                 std::move(token), std::move(ct));
}

}  // namespace Network::Api
