/*
 * Nested records mirror the JSON nesting, and each level has its own readJson overload.
 */
#pragma once
// The reply of "ranking/get": ranks in order, each with the users who share it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/net/ReceiveStatus.hpp"

namespace Network::Api {

struct RankingReceiveData : ReceiveStatus {
    struct Ranking {
        struct Rank {
            struct UserInfo {
                std::string uuid;
                std::string name;
            };
            std::int32_t rank = 0;
            float rate = 0.0f;
            std::vector<UserInfo> infos;
            // Read from its own key and not derived from infos, so nothing here ensures that it
            // equals infos.size().
            std::int32_t count = 0;
        };
        std::vector<Rank> ranks;
    };
    // Empty when the reply has no "data". IsSucceed looks at the status alone, so check this
    // before use even after a success.
    std::optional<Ranking> data;
};

void readJson(const platform::json::Json& in, RankingReceiveData::Ranking::Rank::UserInfo& out);
void readJson(const platform::json::Json& in, RankingReceiveData::Ranking::Rank& out);
void readJson(const platform::json::Json& in, RankingReceiveData::Ranking& out);
void readJson(const platform::json::Json& in, RankingReceiveData& out);

}  // namespace Network::Api
