/*
 * Declares the ranking requests together with the path, type numbers and field names they send.
 * These constants are the wire format, so a change here has to match the server.
 */
#pragma once
#include <memory>

#include "foundation/net/IRankingApiAccess.hpp"
#include "foundation/net/ISendRequest.hpp"

namespace Network::Api {

namespace Ranking {
class Constant {
public:
    static constexpr const char* TargetActionUrl = "ranking/get";
    // Top and Around are sent as decimal text in the "type" field, "0" and "1".
    static constexpr int Top = 0;
    static constexpr int Around = 1;

    class ParameterKeys {
    public:
        static constexpr const char* Type = "type";
        static constexpr const char* Range = "range";
        static constexpr const char* Uuid = "uuid";
    };
};
}  // namespace Ranking

class RankingApi : public IRankingApiAccess {
public:
    RankingApi(std::shared_ptr<ISendRequest> sendRequest, int timeOutLimit);

    ApiTask<RankingReceiveData> GetTop(std::int32_t range, OptionalText token, platform::CancellationToken ct) override;
    ApiTask<RankingReceiveData> GetAroundRank(std::string uuid, std::int32_t range, OptionalText token,
                                              platform::CancellationToken ct) override;

private:
    // Shared with the other request classes of the client; this class keeps no state between
    // calls.
    std::shared_ptr<ISendRequest> _sendRequest;
    int _timeOutLimit;
};

}  // namespace Network::Api
