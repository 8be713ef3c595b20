/*
 * Builds the forms for fetching an account's game records and for counting them. Both start with
 * the account's uuid, ask for the Authorization header and leave the sending and decoding to
 * SendApiRequest.
 */
#include "foundation/net/RecordApi.hpp"

#include "foundation/ApiSendKey.hpp"
#include "foundation/net/ApiRequest.hpp"

namespace Network::Api {

RecordApi::RecordApi(std::shared_ptr<ISendRequest> sendRequest, int timeOutLimit)
    : _sendRequest(std::move(sendRequest)), _timeOutLimit(timeOutLimit)
{}

ApiTask<GetRecordsReceiveData> RecordApi::GetRecords(std::int32_t viewLimit, std::int32_t beginIndex, OptionalText uuid,
                                                     OptionalText token, platform::CancellationToken ct)
{
    Form form;
    // With no uuid given, the stored one is sent, so the field is present in either case.
    form.emplace_back(ApiSendKey::UuidKey, UuidOrStored(uuid));
    // The numbers go out as decimal text without a range check: viewLimit 20 and beginIndex 40
    // become "20" and "40".
    form.emplace_back(ApiSendKey::LimitKey, std::to_string(viewLimit));
    form.emplace_back(ApiSendKey::BeginIndexKey, std::to_string(beginIndex));
    return SendApiRequest<GetRecordsReceiveData>(_sendRequest, GetRecordsAction, std::move(form), true, _timeOutLimit,
                                                 std::move(token), std::move(ct));
}

ApiTask<CountRecordsReceiveData> RecordApi::CountRecords(OptionalText uuid, OptionalText token,
                                                         platform::CancellationToken ct)
{
    Form form;
    form.emplace_back(ApiSendKey::UuidKey, UuidOrStored(uuid));
    return SendApiRequest<CountRecordsReceiveData>(_sendRequest, CountRecordsAction, std::move(form), true,
                                                   _timeOutLimit, std::move(token), std::move(ct));
}

}  // namespace Network::Api
