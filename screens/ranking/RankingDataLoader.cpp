/*
 * Fetches ranking replies and turns them into the entries the pane draws. Both requests treat a
 * failed reply, or one without data, as no list, and otherwise share one conversion that keeps the
 * server's order.
 */
#include "screens/ranking/RankInfo.hpp"

namespace Ranking {

using DataType::RankInfo;

std::vector<RankInfo> RankingDataLoader::ConvertReceiveData(const Network::Api::RankingReceiveData& receiveData)
{
    std::vector<RankInfo> infos;
    if (!receiveData.data) return infos;
    for (const auto& rank : receiveData.data->ranks) {
        // The pane takes the first user of an entry that is not the player's own, so an entry
        // without users must not get through.
        if (rank.infos.empty()) continue;
        std::vector<RankInfo::UserInfo> users;
        for (const auto& user : rank.infos) users.push_back({user.uuid, user.name});
        infos.emplace_back(rank.rank, rank.rate, std::move(users));
    }
    return infos;
}

platform::Task<DataType::RankInfos> RankingDataLoader::LoadTop(int range, platform::CancellationToken ct)
{
    const auto response = co_await _rankingApi->GetTop(range, std::nullopt, ct);
    // Success is tested first, since receiveData() is dereferenced right after it.
    if (!response.IsSucceed() || !response.receiveData()->data) co_return std::nullopt;
    co_return ConvertReceiveData(*response.receiveData());
}

platform::Task<DataType::RankInfos> RankingDataLoader::LoadAround(std::string centerUuid, int range,
                                                                  platform::CancellationToken ct)
{
    const auto response = co_await _rankingApi->GetAroundRank(centerUuid, range, std::nullopt, ct);
    if (!response.IsSucceed() || !response.receiveData()->data) co_return std::nullopt;
    co_return ConvertReceiveData(*response.receiveData());
}

}  // namespace Ranking
