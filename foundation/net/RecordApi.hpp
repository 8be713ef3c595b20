/*
 * Declares the record requests, a page of games and their count, on top of a shared sender.
 */
#pragma once
#include <memory>

#include "foundation/net/IRecordApiAccess.hpp"
#include "foundation/net/ISendRequest.hpp"

namespace Network::Api {

class RecordApi : public IRecordApiAccess {
public:
    // Action paths have no leading "/", because the sender appends them directly to the base URL.
    static constexpr const char* GetRecordsAction = "record/get";
    static constexpr const char* CountRecordsAction = "record/count";

    RecordApi(std::shared_ptr<ISendRequest> sendRequest, int timeOutLimit);

    ApiTask<GetRecordsReceiveData> GetRecords(std::int32_t viewLimit, std::int32_t beginIndex, OptionalText uuid,
                                              OptionalText token, platform::CancellationToken ct) override;
    ApiTask<CountRecordsReceiveData> CountRecords(OptionalText uuid, OptionalText token,
                                                  platform::CancellationToken ct) override;

private:
    // Shared ownership keeps the sender alive for as long as this object may start requests.
    std::shared_ptr<ISendRequest> _sendRequest;
    int _timeOutLimit;
};

}  // namespace Network::Api
