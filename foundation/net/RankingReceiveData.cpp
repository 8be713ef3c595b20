/*
 * Fills the ranking reply from JSON level by level, from the reply through its ranks down to the
 * users.
 */
#include "foundation/net/RankingReceiveData.hpp"

namespace Network::Api {

using platform::json::Json;
using platform::json::readField;

void readJson(const Json& in, RankingReceiveData::Ranking::Rank::UserInfo& out)
{
    readField(in, "uuid", out.uuid);
    readField(in, "name", out.name);
}

void readJson(const Json& in, RankingReceiveData::Ranking::Rank& out)
{
    readField(in, "rank", out.rank);
    readField(in, "rate", out.rate);
    readField(in, "infos", out.infos);
    readField(in, "count", out.count);
}

void readJson(const Json& in, RankingReceiveData::Ranking& out)
{
    readField(in, "ranks", out.ranks);
}

void readJson(const Json& in, RankingReceiveData& out)
{
    // The cast selects the base overload, which reads "status"; without it this function would
    // call itself without end.
    readJson(in, static_cast<ReceiveStatus&>(out));
    readField(in, "data", out.data);
}

}  // namespace Network::Api
