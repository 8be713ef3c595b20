/*
 * Builds ranking replies from rating groups read through a small pool of SQLite connections. Top
 * and Around each take a reader, lock it and open a snapshot, so that the counts and player lists
 * they combine agree with one another. Groups finds the ratings, Ranked numbers them from the
 * highest down, and Players fills in names within a budget that Share hands out. The order in
 * which groups are filled therefore decides which ones go short.
 */
#include "server/RankingReader.hpp"

#include "server/ServerDatabase.hpp"

#include <algorithm>
#include <limits>

namespace server {

namespace {

// BEGIN on construction, COMMIT on destruction: the queries inside see one snapshot.
class ReadSnapshot {
public:
    // A plain BEGIN is deferred in SQLite: the snapshot is fixed by the first query, not by this
    // statement.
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

// Reset before and after each use, so no finished or half-read statement holds a snapshot.
class Use {
public:
    explicit Use(SqliteStatement& statement) : _statement(statement) { _statement.Reset(); }
    ~Use() { _statement.Reset(); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    SqliteStatement& _statement;
};

// An aggregate without GROUP BY yields one row even when nothing matches, so the result of Step
// needs no test.
std::int64_t Count(SqliteStatement& select, double rate, std::int64_t botId)
{
    Use use(select);
    select.Bind(1, rate).Bind(2, botId);
    select.Step();
    return select.Int(0);
}

struct RateGroup {
    double rate = 0;
    std::int64_t count = 0;
};

// Gives 0 when there is no bot row, so that "id <> ?2" always has a number to compare with.
// Comparing with NULL would exclude every account.
std::int64_t BotId(SqliteStatement& select)
{
    Use use(select);
    select.Bind(1, std::string_view(BotUuid));
    return select.Step() ? select.Int(0) : 0;
}

// Distinct ratings from `from` on (not included) in the statement's direction, with their sizes.
std::vector<RateGroup> Groups(SqliteStatement& select, double from, std::int64_t botId, int range)
{
    std::vector<RateGroup> groups;
    // SQLite reads a negative LIMIT as no limit, so such a range must not reach the query.
    if (range <= 0) return groups;
    Use use(select);
    select.Bind(1, from).Bind(2, botId).Bind(3, std::int64_t{range});
    while (select.Step()) groups.push_back({select.Real(0), select.Int(1)});
    return groups;
}

// Ranks for groups given highest first; no players yet.
std::vector<RankGroup> Ranked(SqliteStatement& countAbove, const std::vector<RateGroup>& groups, std::int64_t botId)
{
    std::vector<RankGroup> ranked;
    if (groups.empty()) return ranked;
    // Only the first group needs a count from the database, because the groups are adjacent. With
    // 5 players above and groups of 1, 2 and 1, the ranks are 6, 7 and 9. A gap between the groups
    // would make the later ranks wrong.
    std::int64_t rank = 1 + Count(countAbove, groups.front().rate, botId);
    for (const RateGroup& group : groups) {
        RankGroup entry;
        entry.rank = static_cast<int>(rank);
        entry.rate = static_cast<float>(group.rate);
        entry.count = group.count;
        rank += group.count;
        ranked.push_back(std::move(entry));
    }
    return ranked;
}

// The group's first `limit` players by registration; `member`, when given, among them.
std::vector<std::pair<std::string, std::string>> Players(SqliteStatement& select, SqliteStatement& one, double rate,
                                                         std::int64_t botId, std::size_t limit,
                                                         std::optional<std::int64_t> member)
{
    std::vector<std::pair<std::string, std::string>> players;
    if (limit == 0) return players;
    // True from the start when no member is asked for, which also keeps the loop below from
    // dereferencing an empty optional.
    bool hasMember = !member;
    {
        Use use(select);
        select.Bind(1, rate).Bind(2, botId).Bind(3, static_cast<std::int64_t>(limit));
        while (select.Step()) {
            players.emplace_back(select.Text(0), select.Text(1));
            hasMember = hasMember || select.Int(2) == *member;
        }
    }
    if (!hasMember && !players.empty()) {
        Use use(one);
        // With a limit of 100 and a member who registered 150th, the list holds the 99 earliest
        // and then the member.
        one.Bind(1, *member);
        // Registered after every listed one, so it goes last.
        if (one.Step()) players.back() = {one.Text(0), one.Text(1)};
    }
    return players;
}

// Takes from the shared budget, so calls must follow the order in which groups are to be served.
// With 150 left, groups of 120, 80 and 10 get 100, 50 and 0 players; the last still has its rank
// and count.
std::size_t Share(const RankGroup& group, std::size_t& budget)
{
    const std::size_t take =
        std::min({budget, RankingReader::MaxPlayersPerGroup, static_cast<std::size_t>(group.count)});
    budget -= take;
    return take;
}

}  // namespace

// Preparing a statement fails if its table does not exist, so the database must have its schema
// before a Reader is made.
RankingReader::Reader::Reader(const std::filesystem::path& file)
    : connection(file),
      bot(connection, "SELECT id FROM accounts WHERE uuid = ?1"),
      player(connection, "SELECT id, rate FROM accounts WHERE uuid = ?1"),
      groupsAbove(connection,
                  "SELECT rate, count(*) FROM accounts WHERE rate > ?1 AND id <> ?2 "
                  "GROUP BY rate ORDER BY rate ASC LIMIT ?3"),
      groupsBelow(connection,
                  "SELECT rate, count(*) FROM accounts WHERE rate < ?1 AND id <> ?2 "
                  "GROUP BY rate ORDER BY rate DESC LIMIT ?3"),
      countAbove(connection, "SELECT count(*) FROM accounts WHERE rate > ?1 AND id <> ?2"),
      countAt(connection, "SELECT count(*) FROM accounts WHERE rate = ?1 AND id <> ?2"),
      players(connection, "SELECT uuid, name, id FROM accounts WHERE rate = ?1 AND id <> ?2 ORDER BY id LIMIT ?3"),
      one(connection, "SELECT uuid, name FROM accounts WHERE id = ?1")
{
    connection.Execute("PRAGMA query_only = ON");
    // A reader in WAL mode waits only in rare moments (a log being reset); then it waits a little.
    connection.Execute("PRAGMA busy_timeout = 5000");
}

RankingReader::RankingReader(const std::filesystem::path& file, std::size_t connections)
{
    // At least one reader is made even for 0, since Next divides by their number.
    for (std::size_t i = 0; i < std::max<std::size_t>(1, connections); ++i) {
        _readers.push_back(std::make_unique<Reader>(file));
    }
}

// Takes readers in turn without looking for an idle one. Two threads can get the same reader,
// which is why callers lock its mutex.
RankingReader::Reader& RankingReader::Next()
{
    std::lock_guard lock(_pick);
    return *_readers[_next++ % _readers.size()];
}

std::vector<RankGroup> RankingReader::Top(int range)
{
    Reader& reader = Next();
    std::lock_guard lock(reader.mutex);
    // Declared after the lock, so the transaction is closed before another thread can use the
    // connection.
    ReadSnapshot snapshot(reader.connection);
    const std::int64_t botId = BotId(reader.bot);
    // Every finite rating lies below infinity, so the descending query starts at the highest
    // group.
    std::vector<RankGroup> groups = Ranked(
        reader.countAbove, Groups(reader.groupsBelow, std::numeric_limits<double>::infinity(), botId, range), botId);
    std::size_t budget = MaxPlayersPerReply;
    for (RankGroup& group : groups) {
        group.players = Players(reader.players, reader.one, static_cast<double>(group.rate), botId,
                                Share(group, budget), std::nullopt);
    }
    return groups;
}

std::optional<std::vector<RankGroup>> RankingReader::Around(const std::string& uuid, int range)
{
    Reader& reader = Next();
    std::lock_guard lock(reader.mutex);
    ReadSnapshot snapshot(reader.connection);
    const std::int64_t botId = BotId(reader.bot);
    std::int64_t id = 0;
    double own = 0;
    {
        Use use(reader.player);
        reader.player.Bind(1, std::string_view(uuid));
        // An unknown player and the bot both end here. The destructors reset the statement, then
        // close the transaction and release the lock.
        if (!reader.player.Step() || reader.player.Int(0) == botId) return std::nullopt;
        id = reader.player.Int(0);
        own = reader.player.Real(1);
    }
    const std::vector<RateGroup> above = Groups(reader.groupsAbove, own, botId, range);
    // The query goes upwards from the player, so its LIMIT keeps the nearest groups; they are
    // reversed to stand highest first. With range 3 but only one group above, centre is 1.
    std::vector<RateGroup> window(above.rbegin(), above.rend());
    const std::size_t centre = window.size();
    // Counts at least the player, whose row was read in the same snapshot.
    window.push_back({own, Count(reader.countAt, own, botId)});
    const std::vector<RateGroup> below = Groups(reader.groupsBelow, own, botId, range);
    window.insert(window.end(), below.begin(), below.end());

    std::vector<RankGroup> groups = Ranked(reader.countAbove, window, botId);
    std::size_t budget = MaxPlayersPerReply;
    // Served before the loop so that the groups above cannot use up the budget first. Passing the
    // id keeps the player listed even when the group is larger than its share.
    groups[centre].players = Players(reader.players, reader.one, own, botId, Share(groups[centre], budget), id);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i != centre)
            groups[i].players =
                Players(reader.players, reader.one, window[i].rate, botId, Share(groups[i], budget), std::nullopt);
    }
    return groups;
}

}  // namespace server
