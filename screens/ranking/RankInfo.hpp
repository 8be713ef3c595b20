#pragma once
// One rank entry as the rankings show it; several players can share a rank.
#include <optional>
#include <string>
#include <vector>

#include "foundation/net/IRankingApiAccess.hpp"

namespace Ranking::DataType {

class RankInfo {
public:
    struct UserInfo {
        std::string uuid;
        std::string name;
    };

    RankInfo(int rank, float rate, std::vector<UserInfo> infos) : _rank(rank), _rate(rate), _infos(std::move(infos)) {}

    int rank() const { return _rank; }
    float rate() const { return _rate; }
    const std::vector<UserInfo>& infos() const { return _infos; }

private:
    int _rank;
    float _rate;
    std::vector<UserInfo> _infos;
};

using RankInfos = std::optional<std::vector<RankInfo>>;

}  // namespace Ranking::DataType

namespace Ranking {

// The two ranking requests; a reply that is not a success gives no list.
class RankingDataLoader {
public:
    explicit RankingDataLoader(std::shared_ptr<Network::Api::IRankingApiAccess> rankingApi)
        : _rankingApi(std::move(rankingApi))
    {}

    platform::Task<DataType::RankInfos> LoadTop(int range, platform::CancellationToken ct);
    platform::Task<DataType::RankInfos> LoadAround(std::string centerUuid, int range, platform::CancellationToken ct);
    // Entries without any user are left out: a line needs someone to name.
    static std::vector<DataType::RankInfo> ConvertReceiveData(const Network::Api::RankingReceiveData& receiveData);

private:
    std::shared_ptr<Network::Api::IRankingApiAccess> _rankingApi;
};

}  // namespace Ranking
