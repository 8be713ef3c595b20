#include "server/RankingReader.hpp"

#include "server/ServerDatabase.hpp"

#include <algorithm>
#include <limits>

namespace server {

namespace {

// BEGIN on construction, COMMIT on destruction: the queries inside see one snapshot.
class ReadSnapshot {
public:
    explicit ReadSnapshot(SqliteConnection& connection) : _connection(connection) { _connection.Execute("BEGIN"); }
    ~ReadSnapshot()
    {
        try {
            _connection.Execute("COMMIT");
        } catch (const std::exception&) {
            // A read transaction has nothing to keep; the next BEGIN starts afresh.
        }
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    SqliteConnection& _connection;
};

struct Queries {
    SqliteConnection& connection;
    std::int64_t botId = 0;

    std::optional<double> NextRate(double from, bool downward)
    {
        SqliteStatement select(connection,
                               downward ? "SELECT rate FROM accounts WHERE rate < ?1 AND id <> ?2 "
                                          "ORDER BY rate DESC LIMIT 1"
                                        : "SELECT rate FROM accounts WHERE rate > ?1 AND id <> ?2 "
                                          "ORDER BY rate ASC LIMIT 1");
        select.Bind(1, from).Bind(2, botId);
        if (!select.Step()) return std::nullopt;
        return select.Real(0);
    }

    std::int64_t Count(const char* sql, double rate)
    {
        SqliteStatement select(connection, sql);
        select.Bind(1, rate).Bind(2, botId);
        select.Step();
        return select.Int(0);
    }
    std::int64_t CountAbove(double rate)
    {
        return Count("SELECT count(*) FROM accounts WHERE rate > ?1 AND id <> ?2", rate);
    }
    std::int64_t CountAt(double rate)
    {
        return Count("SELECT count(*) FROM accounts WHERE rate = ?1 AND id <> ?2", rate);
    }

    // The group's first `limit` players by registration; `member`, when given, among them.
    std::vector<std::pair<std::string, std::string>> Players(double rate, std::size_t limit,
                                                             std::optional<std::int64_t> member)
    {
        std::vector<std::pair<std::string, std::string>> players;
        if (limit == 0) return players;
        SqliteStatement select(connection,
                               "SELECT uuid, name, id FROM accounts WHERE rate = ?1 AND id <> ?2 ORDER BY id LIMIT ?3");
        select.Bind(1, rate).Bind(2, botId).Bind(3, static_cast<std::int64_t>(limit));
        bool hasMember = !member;
        while (select.Step()) {
            players.emplace_back(select.Text(0), select.Text(1));
            hasMember = hasMember || select.Int(2) == *member;
        }
        if (!hasMember) {
            SqliteStatement one(connection, "SELECT uuid, name FROM accounts WHERE id = ?1");
            one.Bind(1, *member);
            if (one.Step()) {
                // Registered after every listed one, so it goes last.
                players.back() = {one.Text(0), one.Text(1)};
            }
        }
        return players;
    }
};

std::int64_t BotId(SqliteConnection& connection)
{
    SqliteStatement select(connection, "SELECT id FROM accounts WHERE uuid = ?1");
    select.Bind(1, std::string_view(BotUuid));
    return select.Step() ? select.Int(0) : 0;
}

// Ranks and counts for groups given highest first; no players yet.
std::vector<RankGroup> Groups(Queries& queries, const std::vector<double>& rates)
{
    std::vector<RankGroup> groups;
    if (rates.empty()) return groups;
    std::int64_t rank = 1 + queries.CountAbove(rates.front());
    for (const double rate : rates) {
        RankGroup group;
        group.rank = static_cast<int>(rank);
        group.rate = static_cast<float>(rate);
        group.count = queries.CountAt(rate);
        rank += group.count;
        groups.push_back(std::move(group));
    }
    return groups;
}

std::size_t Share(const RankGroup& group, std::size_t& budget)
{
    const std::size_t take =
        std::min({budget, RankingReader::MaxPlayersPerGroup, static_cast<std::size_t>(group.count)});
    budget -= take;
    return take;
}

}  // namespace

RankingReader::Reader::Reader(const std::filesystem::path& file) : connection(file)
{
    connection.Execute("PRAGMA query_only = ON");
    // A reader in WAL mode waits only in rare moments (a log being reset); then it waits a little.
    connection.Execute("PRAGMA busy_timeout = 5000");
}

RankingReader::RankingReader(const std::filesystem::path& file, std::size_t connections)
{
    for (std::size_t i = 0; i < std::max<std::size_t>(1, connections); ++i) {
        _readers.push_back(std::make_unique<Reader>(file));
    }
}

RankingReader::Reader& RankingReader::Next()
{
    std::lock_guard lock(_pick);
    return *_readers[_next++ % _readers.size()];
}

std::vector<RankGroup> RankingReader::Top(int range)
{
    Reader& reader = Next();
    std::lock_guard lock(reader.mutex);
    ReadSnapshot snapshot(reader.connection);
    Queries queries{reader.connection, BotId(reader.connection)};
    std::vector<double> rates;
    std::optional<double> rate = std::numeric_limits<double>::infinity();
    while (static_cast<int>(rates.size()) < range && (rate = queries.NextRate(*rate, true))) rates.push_back(*rate);
    std::vector<RankGroup> groups = Groups(queries, rates);
    std::size_t budget = MaxPlayersPerReply;
    for (RankGroup& group : groups) {
        group.players = queries.Players(static_cast<double>(group.rate), Share(group, budget), std::nullopt);
    }
    return groups;
}

std::optional<std::vector<RankGroup>> RankingReader::Around(const std::string& uuid, int range)
{
    Reader& reader = Next();
    std::lock_guard lock(reader.mutex);
    ReadSnapshot snapshot(reader.connection);
    Queries queries{reader.connection, BotId(reader.connection)};
    SqliteStatement player(reader.connection, "SELECT id, rate FROM accounts WHERE uuid = ?1");
    player.Bind(1, std::string_view(uuid));
    if (!player.Step() || player.Int(0) == queries.botId) return std::nullopt;
    const std::int64_t id = player.Int(0);
    const double own = player.Real(1);

    std::vector<double> above, below;
    for (std::optional<double> rate = own;
         static_cast<int>(above.size()) < range && (rate = queries.NextRate(*rate, false));) {
        above.push_back(*rate);
    }
    for (std::optional<double> rate = own;
         static_cast<int>(below.size()) < range && (rate = queries.NextRate(*rate, true));) {
        below.push_back(*rate);
    }
    std::vector<double> rates(above.rbegin(), above.rend());
    const std::size_t centre = rates.size();
    rates.push_back(own);
    rates.insert(rates.end(), below.begin(), below.end());

    std::vector<RankGroup> groups = Groups(queries, rates);
    std::size_t budget = MaxPlayersPerReply;
    groups[centre].players = queries.Players(own, Share(groups[centre], budget), id);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i != centre) groups[i].players = queries.Players(rates[i], Share(groups[i], budget), std::nullopt);
    }
    return groups;
}

}  // namespace server
