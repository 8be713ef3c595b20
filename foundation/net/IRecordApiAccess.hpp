/*
 * Declares the asynchronous queries for a page of game records and for their count, both taking an
 * optional uuid and token.
 */
#pragma once
#include "foundation/net/IUserApiAccess.hpp"
#include "foundation/net/RecordReceiveData.hpp"

namespace Network::Api {

// The REST client's game records (newest first) and record count.
class IRecordApiAccess {
public:
    virtual ~IRecordApiAccess() = default;
    // uuid and token are neighbours of the same type, so swapping them compiles without complaint;
    // CountRecords has the same pair.
    virtual ApiTask<GetRecordsReceiveData> GetRecords(std::int32_t viewLimit, std::int32_t beginIndex,
                                                      OptionalText uuid, OptionalText token,
                                                      platform::CancellationToken ct) = 0;
    virtual ApiTask<CountRecordsReceiveData> CountRecords(OptionalText uuid, OptionalText token,
                                                          platform::CancellationToken ct) = 0;
};

}  // namespace Network::Api
