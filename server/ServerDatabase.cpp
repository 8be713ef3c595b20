/*
 * Turns the server's lookups and changes into SQL on one shared connection. The constructor brings
 * the schema up to date and seeds the bot before another thread can reach the object, so it takes
 * no lock; later the public methods lock the mutex themselves or through FindWhere and
 * UpdateAccount. The mutex is not recursive, so FindGameLocked and SeedBot, which run under a
 * caller's lock, must not lock again. SaveResult and Reset span several statements and open a
 * transaction, while a single-statement change is a transaction of its own in SQLite.
 */
#include "server/ServerDatabase.hpp"

#include "game/rating/RatingRule.hpp"

#include <stdexcept>

namespace server {

namespace {

// ReadAccount reads these columns by position, so a change of their order or number must be made
// there too.
constexpr const char* AccountColumns =
    "id, uuid, name, gender, avatar, os_name, confirmed_pass, pending_pass, win, lose, even, rate";

Account ReadAccount(const SqliteStatement& row)
{
    Account account;
    account.id = row.Int(0);
    account.uuid = row.Text(1);
    account.name = row.Text(2);
    account.gender = static_cast<int>(row.Int(3));
    account.avatar = row.OptionalInt(4);
    account.osName = row.OptionalText(5);
    account.confirmedPassHash = row.OptionalText(6);
    account.pendingPassHash = row.OptionalText(7);
    account.win = row.Int(8);
    account.lose = row.Int(9);
    account.even = row.Int(10);
    account.rate = static_cast<float>(row.Real(11));
    return account;
}

struct Side {
    float rate = 0;
    bool isBot = false;
};

// The throw leaves SaveResult through its open transaction, which then rolls back, so an unknown
// player leaves nothing half stored.
Side ReadSide(SqliteConnection& connection, std::int64_t id)
{
    SqliteStatement select(connection, "SELECT rate, uuid FROM accounts WHERE id = ?1");
    select.Bind(1, id);
    if (!select.Step()) throw std::logic_error("SaveResult: no account with that id");
    return {static_cast<float>(select.Real(0)), select.Text(1) == BotUuid};
}

// outcome indexes Updates unchecked, so it must be 0 to 2. rate is the finished new rating, not a
// difference.
void ApplyResult(SqliteConnection& connection, std::int64_t id, float rate, int outcome)
{
    // outcome: 0 won, 1 lost, 2 drew
    static constexpr const char* Updates[] = {
        "UPDATE accounts SET rate = ?2, win = win + 1 WHERE id = ?1",
        "UPDATE accounts SET rate = ?2, lose = lose + 1 WHERE id = ?1",
        "UPDATE accounts SET rate = ?2, even = even + 1 WHERE id = ?1",
    };
    SqliteStatement update(connection, Updates[outcome]);
    update.Bind(1, id).Bind(2, static_cast<double>(rate));
    update.Step();
}

std::int64_t UserVersion(SqliteConnection& connection)
{
    SqliteStatement select(connection, "PRAGMA user_version");
    return select.Step() ? select.Int(0) : 0;
}

}  // namespace

ServerDatabase::ServerDatabase(const std::filesystem::path& file) : _connection(file)
{
    // WAL with NORMAL sync: a commit is in the log before the reply, so a killed process
    // keeps it; only a power cut may take the last moments.
    _connection.Execute("PRAGMA journal_mode = WAL");
    _connection.Execute("PRAGMA synchronous = NORMAL");
    _connection.Execute("PRAGMA foreign_keys = ON");
    CreateSchema();
    SeedBot();
}

// Each step raises user_version inside the same transaction, so a failure leaves the file at its
// former version. The version is read anew before each step: a new file goes from 0 to 1 to 2 in
// one start, a file at 1 gets only the second step, and a file at 2 is left alone.
void ServerDatabase::CreateSchema()
{
    SqliteTransaction transaction(_connection);
    if (UserVersion(_connection) < 1) CreateFirstSchema();
    if (UserVersion(_connection) < 2) {
        // Finished-game ids: a retried upload is recognised and stored once.
        _connection.Execute(R"sql(
            ALTER TABLE games ADD COLUMN game_id TEXT;
            CREATE UNIQUE INDEX IF NOT EXISTS games_by_game_id ON games (game_id);
            PRAGMA user_version = 2;
        )sql");
    }
    transaction.Commit();
}

// The tables as of version 1. The second step also runs on a new file and adds game_id, so
// declaring that column here too would make its ALTER TABLE fail.
void ServerDatabase::CreateFirstSchema()
{
    _connection.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS accounts (
            id INTEGER PRIMARY KEY,
            uuid TEXT NOT NULL UNIQUE,
            token_digest TEXT UNIQUE,
            name TEXT NOT NULL,
            gender INTEGER NOT NULL,
            avatar INTEGER,
            os_name TEXT,
            confirmed_pass TEXT,
            pending_pass TEXT,
            win INTEGER NOT NULL DEFAULT 0,
            lose INTEGER NOT NULL DEFAULT 0,
            even INTEGER NOT NULL DEFAULT 0,
            rate REAL NOT NULL DEFAULT 1500
        );
        CREATE TABLE IF NOT EXISTS games (
            id INTEGER PRIMARY KEY,
            black_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            white_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            record TEXT NOT NULL,
            result INTEGER NOT NULL CHECK (result IN (1, 2, 3)),
            saved_at INTEGER NOT NULL,
            black_rate_before REAL NOT NULL,
            white_rate_before REAL NOT NULL,
            black_rate_after REAL NOT NULL,
            white_rate_after REAL NOT NULL
        );
        CREATE INDEX IF NOT EXISTS games_by_black ON games (black_id, id);
        CREATE INDEX IF NOT EXISTS games_by_white ON games (white_id, id);
        CREATE INDEX IF NOT EXISTS accounts_by_rate ON accounts (rate DESC, id);
        PRAGMA user_version = 1;
    )sql");
}

// The unique uuid makes the insert do nothing when the bot exists, so a restart keeps its row. Its
// token digest stays NULL, which equals nothing in SQL, so FindByTokenDigest cannot return it.
void ServerDatabase::SeedBot()
{
    SqliteStatement insert(_connection,
                           "INSERT OR IGNORE INTO accounts (uuid, name, gender, rate) VALUES (?1, 'Bot', 1, ?2)");
    insert.Bind(1, std::string_view(BotUuid)).Bind(2, static_cast<double>(StartRate));
    insert.Step();
}

// sql must select AccountColumns and take the key as its only parameter. The lock is declared
// before the statement, so the statement is finalised before another thread gets the connection.
std::optional<Account> ServerDatabase::FindWhere(const char* sql, const std::string& key)
{
    std::lock_guard lock(_mutex);
    SqliteStatement select(_connection, sql);
    select.Bind(1, std::string_view(key));
    if (!select.Step()) return std::nullopt;
    return ReadAccount(select);
}

std::optional<Account> ServerDatabase::FindByUuid(const std::string& uuid)
{
    static const std::string sql = std::string("SELECT ") + AccountColumns + " FROM accounts WHERE uuid = ?1";
    return FindWhere(sql.c_str(), uuid);
}

std::optional<Account> ServerDatabase::FindByTokenDigest(const std::string& digest)
{
    static const std::string sql = std::string("SELECT ") + AccountColumns + " FROM accounts WHERE token_digest = ?1";
    return FindWhere(sql.c_str(), digest);
}

bool ServerDatabase::Insert(const NewAccount& account)
{
    std::lock_guard lock(_mutex);
    SqliteStatement insert(_connection,
                           "INSERT INTO accounts (uuid, token_digest, name, gender, os_name, pending_pass, rate) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    // The casts pick the Bind overload: a plain std::string would fit both string_view and the
    // optional string, a plain int both int64_t and double, and neither would compile.
    insert.Bind(1, std::string_view(account.uuid))
        .Bind(2, std::string_view(account.tokenDigest))
        .Bind(3, std::string_view(account.name))
        .Bind(4, std::int64_t{account.gender})
        .Bind(5, account.osName)
        .Bind(6, std::string_view(account.pendingPassHash))
        .Bind(7, static_cast<double>(StartRate));
    try {
        insert.Step();
    } catch (const SqliteConstraintError&) {
        return false;
    }
    return true;
}

// Value must match one Bind overload, here string_view or int64_t. An id without an account
// updates no row and raises no error.
template <class Value>
void ServerDatabase::UpdateAccount(std::int64_t id, const char* sql, Value value)
{
    std::lock_guard lock(_mutex);
    SqliteStatement update(_connection, sql);
    update.Bind(1, id).Bind(2, value);
    update.Step();
}

// The former token stops finding the account. A digest held by another account throws
// SqliteConstraintError, which is not caught here as it is in Insert.
void ServerDatabase::SetTokenDigest(std::int64_t id, const std::string& digest)
{
    UpdateAccount(id, "UPDATE accounts SET token_digest = ?2 WHERE id = ?1", std::string_view(digest));
}

void ServerDatabase::SetPendingPassHash(std::int64_t id, const std::string& hash)
{
    UpdateAccount(id, "UPDATE accounts SET pending_pass = ?2 WHERE id = ?1", std::string_view(hash));
}

// SQLite computes both assignments from the old row, so confirmed_pass receives the hash that the
// same statement clears. The NULL test keeps a repeated call from wiping the confirmed hash.
// Changes is read under the same lock, before another thread's update can replace the count.
bool ServerDatabase::ConfirmPendingPass(std::int64_t id)
{
    std::lock_guard lock(_mutex);
    SqliteStatement update(_connection,
                           "UPDATE accounts SET confirmed_pass = pending_pass, pending_pass = NULL "
                           "WHERE id = ?1 AND pending_pass IS NOT NULL");
    update.Bind(1, id);
    update.Step();
    return _connection.Changes() == 1;
}

void ServerDatabase::SetOsName(std::int64_t id, const std::string& osName)
{
    UpdateAccount(id, "UPDATE accounts SET os_name = ?2 WHERE id = ?1", std::string_view(osName));
}

void ServerDatabase::SetName(std::int64_t id, const std::string& name)
{
    UpdateAccount(id, "UPDATE accounts SET name = ?2 WHERE id = ?1", std::string_view(name));
}

void ServerDatabase::SetAvatar(std::int64_t id, std::int64_t avatar)
{
    UpdateAccount(id, "UPDATE accounts SET avatar = ?2 WHERE id = ?1", avatar);
}

void ServerDatabase::SetGender(std::int64_t id, int gender)
{
    UpdateAccount(id, "UPDATE accounts SET gender = ?2 WHERE id = ?1", std::int64_t{gender});
}

std::optional<GameUnderId> ServerDatabase::FindGame(const std::string& gameId)
{
    std::lock_guard lock(_mutex);
    return FindGameLocked(gameId);
}

// The caller holds the mutex. SaveResult needs lookup and insert under one lock, so that two
// uploads with the same id cannot both find it free.
std::optional<GameUnderId> ServerDatabase::FindGameLocked(const std::string& gameId)
{
    SqliteStatement select(_connection, "SELECT black_id, white_id, record, result FROM games WHERE game_id = ?1");
    select.Bind(1, std::string_view(gameId));
    if (!select.Step()) return std::nullopt;
    return GameUnderId{select.Int(0), select.Int(1), select.Text(2), static_cast<int>(select.Int(3))};
}

SaveOutcome ServerDatabase::SaveResult(std::int64_t blackId, std::int64_t whiteId, const std::string& record,
                                       int result, std::int64_t savedAt, const std::optional<std::string>& gameId)
{
    // Caller errors, thrown before anything is touched. CountGamesOf relies on the two players
    // being different to count a game once.
    if (blackId == whiteId || result < 1 || result > 3) throw std::logic_error("SaveResult: unchecked result");
    std::lock_guard lock(_mutex);
    // Only the players in their colours are compared, not record or result. If the id is stored
    // for black 5 and white 9, sending it for 5 and 9 gives Repeated, and for 9 and 5 gives
    // IdTaken. Either way no rating is applied again.
    if (gameId) {
        if (const std::optional<GameUnderId> stored = FindGameLocked(*gameId)) {
            return stored->blackId == blackId && stored->whiteId == whiteId ? SaveOutcome::Repeated
                                                                            : SaveOutcome::IdTaken;
        }
    }
    SqliteTransaction transaction(_connection);
    // Both sides are read before either is updated, so each new rating is worked out from the
    // opponent's rating before this game.
    const Side black = ReadSide(_connection, blackId);
    const Side white = ReadSide(_connection, whiteId);
    const bool blackWon = result == 1;
    const bool whiteWon = result == 2;
    const float blackAfter = black.isBot ? black.rate : Rating::RateAfterMatch(black.rate, white.rate, blackWon);
    const float whiteAfter = white.isBot ? white.rate : Rating::RateAfterMatch(white.rate, black.rate, whiteWon);
    // With result 2 black gets index 1 (lost) and white 0 (won); with result 3 both get 2 (drew).
    // The draw is tested first because blackWon and whiteWon are both false then, which would
    // otherwise count as two losses.
    if (!black.isBot) ApplyResult(_connection, blackId, blackAfter, result == 3 ? 2 : blackWon ? 0 : 1);
    if (!white.isBot) ApplyResult(_connection, whiteId, whiteAfter, result == 3 ? 2 : whiteWon ? 0 : 1);

    SqliteStatement insert(_connection,
                           "INSERT INTO games (black_id, white_id, record, result, saved_at, black_rate_before, "
                           "white_rate_before, black_rate_after, white_rate_after, game_id) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    insert.Bind(1, blackId)
        .Bind(2, whiteId)
        .Bind(3, std::string_view(record))
        .Bind(4, std::int64_t{result})
        .Bind(5, savedAt)
        .Bind(6, static_cast<double>(black.rate))
        .Bind(7, static_cast<double>(white.rate))
        .Bind(8, static_cast<double>(blackAfter))
        .Bind(9, static_cast<double>(whiteAfter))
        .Bind(10, gameId);
    insert.Step();
    transaction.Commit();
    return SaveOutcome::Saved;
}

// The CASE joins the account on the other side of the board. Order follows the row id, not
// savedAt. With offset 20 and limit 10 the result is the 21st to 30th newest game.
std::vector<PlayerGame> ServerDatabase::GamesOf(std::int64_t id, std::int64_t offset, std::int64_t limit)
{
    std::lock_guard lock(_mutex);
    SqliteStatement select(_connection, R"sql(
        SELECT g.black_id = ?1, other.uuid, other.name, g.record, g.saved_at
        FROM games g JOIN accounts other
          ON other.id = CASE WHEN g.black_id = ?1 THEN g.white_id ELSE g.black_id END
        WHERE g.black_id = ?1 OR g.white_id = ?1
        ORDER BY g.id DESC
        LIMIT ?3 OFFSET ?2
    )sql");
    select.Bind(1, id).Bind(2, offset).Bind(3, limit);
    std::vector<PlayerGame> games;
    while (select.Step()) {
        games.push_back({select.Int(0) != 0, select.Text(1), select.Text(2), select.Text(3), select.Int(4)});
    }
    return games;
}

// A player has one colour in a game, so the two counts do not overlap, and each can use the index
// of its colour.
std::int64_t ServerDatabase::CountGamesOf(std::int64_t id)
{
    std::lock_guard lock(_mutex);
    SqliteStatement select(_connection,
                           "SELECT (SELECT count(*) FROM games WHERE black_id = ?1) + "
                           "(SELECT count(*) FROM games WHERE white_id = ?1)");
    select.Bind(1, id);
    select.Step();
    return select.Int(0);
}

// The deletes and the new bot row commit together, so a failure midway keeps the former data. Row
// ids start again from 1 in the emptied tables, so an id kept from before may name another
// account.
void ServerDatabase::Reset()
{
    std::lock_guard lock(_mutex);
    SqliteTransaction transaction(_connection);
    _connection.Execute("DELETE FROM games; DELETE FROM accounts;");
    SeedBot();
    transaction.Commit();
}

std::vector<Account> ServerDatabase::AllAccounts()
{
    std::lock_guard lock(_mutex);
    SqliteStatement select(_connection,
                           (std::string("SELECT ") + AccountColumns + " FROM accounts ORDER BY id").c_str());
    std::vector<Account> accounts;
    while (select.Step()) accounts.push_back(ReadAccount(select));
    return accounts;
}

std::vector<StoredGame> ServerDatabase::AllGames()
{
    std::lock_guard lock(_mutex);
    SqliteStatement select(_connection, R"sql(
        SELECT g.id, b.uuid, w.uuid, g.record, g.result, g.saved_at,
               g.black_rate_before, g.white_rate_before, g.black_rate_after, g.white_rate_after
        FROM games g JOIN accounts b ON b.id = g.black_id JOIN accounts w ON w.id = g.white_id
        ORDER BY g.id
    )sql");
    std::vector<StoredGame> games;
    while (select.Step()) {
        StoredGame game;
        game.id = select.Int(0);
        game.blackUuid = select.Text(1);
        game.whiteUuid = select.Text(2);
        game.record = select.Text(3);
        game.result = static_cast<int>(select.Int(4));
        game.savedAt = select.Int(5);
        game.blackRateBefore = static_cast<float>(select.Real(6));
        game.whiteRateBefore = static_cast<float>(select.Real(7));
        game.blackRateAfter = static_cast<float>(select.Real(8));
        game.whiteRateAfter = static_cast<float>(select.Real(9));
        games.push_back(game);
    }
    return games;
}

}  // namespace server
