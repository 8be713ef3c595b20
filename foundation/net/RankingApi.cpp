/*
 * Turns the two ranking queries into forms for the same action path; the "type" field tells the
 * server which one is meant. Both ask for the Authorization header and return the typed reply's
 * task.
 */
#include "foundation/net/RankingApi.hpp"

#include "foundation/net/ApiRequest.hpp"

namespace Network::Api {

using Keys = Ranking::Constant::ParameterKeys;

RankingApi::RankingApi(std::shared_ptr<ISendRequest> sendRequest, int timeOutLimit)
    : _sendRequest(std::move(sendRequest)), _timeOutLimit(timeOutLimit)
{}

ApiTask<RankingReceiveData> RankingApi::GetTop(std::int32_t range, OptionalText token, platform::CancellationToken ct)
{
    Form form;
    // GetTop(10, ...) sends type=0 and range=10, and no uuid.
    form.emplace_back(Keys::Type, std::to_string(Ranking::Constant::Top));
    form.emplace_back(Keys::Range, std::to_string(range));
    return SendApiRequest<RankingReceiveData>(_sendRequest, Ranking::Constant::TargetActionUrl, std::move(form), true,
                                              _timeOutLimit, std::move(token), std::move(ct));
}

ApiTask<RankingReceiveData> RankingApi::GetAroundRank(std::string uuid, std::int32_t range, OptionalText token,
                                                      platform::CancellationToken ct)
{
    Form form;
    // GetAroundRank("u1", 5, ...) sends type=1, range=5 and uuid=u1. range is passed on without a
    // check, so zero or a negative number reaches the server as written.
    form.emplace_back(Keys::Type, std::to_string(Ranking::Constant::Around));
    form.emplace_back(Keys::Range, std::to_string(range));
    form.emplace_back(Keys::Uuid, std::move(uuid));
    return SendApiRequest<RankingReceiveData>(_sendRequest, Ranking::Constant::TargetActionUrl, std::move(form), true,
                                              _timeOutLimit, std::move(token), std::move(ct));
}

}  // namespace Network::Api
