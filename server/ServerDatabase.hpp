#pragma once

// The server's state: accounts and saved games in one SQLite file. Every change runs in one
// transaction, so a killed process loses no saved result and never leaves half a game. One
// connection behind a mutex serves all request threads.

#include "server/Sqlite.hpp"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace server {

inline constexpr const char* BotUuid = "BotUuid";

struct Account {
    std::int64_t id = 0;
    std::string uuid;
    std::string name;
    int gender = 1;
    std::optional<std::int64_t> avatar;
    std::optional<std::string> osName;
    std::optional<std::string> confirmedPassHash;
    std::optional<std::string> pendingPassHash;
    std::int64_t win = 0;
    std::int64_t lose = 0;
    std::int64_t even = 0;
    float rate = 1500.0f;

    bool IsBot() const { return uuid == BotUuid; }
};

struct NewAccount {
    std::string uuid;
    std::string tokenDigest;
    std::string name;
    int gender = 1;
    std::optional<std::string> osName;
    std::string pendingPassHash;
};

// One saved game as seen by one of its players.
struct PlayerGame {
    bool playedBlack = false;
    std::string otherUuid;
    std::string otherName;
    std::string record;
    std::int64_t savedAt = 0;  // seconds since the epoch
};

// One saved game as stored, for inspection.
struct StoredGame {
    std::int64_t id = 0;
    std::string blackUuid;
    std::string whiteUuid;
    std::string record;
    int result = 0;
    std::int64_t savedAt = 0;
    float blackRateBefore = 0, whiteRateBefore = 0, blackRateAfter = 0, whiteRateAfter = 0;
};

// A stored game named by its game id: its players and the result kept for it.
struct GameUnderId {
    std::int64_t blackId = 0;
    std::int64_t whiteId = 0;
    std::string record;
    int result = 0;
};

enum class SaveOutcome {
    Saved,
    Repeated,  // a game with that id and these players is stored already: nothing changed
    IdTaken,  // the id names a game of other players: nothing changed
};

class ServerDatabase {
public:
    static constexpr float StartRate = 1500.0f;

    // Opens or creates the database file and seeds the bot account.
    explicit ServerDatabase(const std::filesystem::path& file);

    std::optional<Account> FindByUuid(const std::string& uuid);
    std::optional<Account> FindByTokenDigest(const std::string& digest);

    // False when the uuid or the token digest is already taken.
    bool Insert(const NewAccount& account);

    void SetTokenDigest(std::int64_t id, const std::string& digest);
    void SetPendingPassHash(std::int64_t id, const std::string& hash);
    // The pending password becomes the confirmed one; false when none is pending.
    bool ConfirmPendingPass(std::int64_t id);
    void SetOsName(std::int64_t id, const std::string& osName);
    void SetName(std::int64_t id, const std::string& name);
    void SetAvatar(std::int64_t id, std::int64_t avatar);
    void SetGender(std::int64_t id, int gender);

    // Stores a game and applies the rating rule and the counts to both players, from the
    // ratings they hold inside the same transaction. The bot's rating and counts stay fixed.
    // result: 1 black won, 2 white won, 3 draw. A game id, when given, is stored with the
    // game, and a later save with the same id changes nothing.
    SaveOutcome SaveResult(std::int64_t blackId, std::int64_t whiteId, const std::string& record, int result,
                           std::int64_t savedAt, const std::optional<std::string>& gameId = std::nullopt);
    std::optional<GameUnderId> FindGame(const std::string& gameId);

    // The player's games, newest first.
    std::vector<PlayerGame> GamesOf(std::int64_t id, std::int64_t offset, std::int64_t limit);
    std::int64_t CountGamesOf(std::int64_t id);

    // Drops every account and game and seeds the bot again.
    void Reset();

    std::vector<Account> AllAccounts();
    std::vector<StoredGame> AllGames();

private:
    void CreateSchema();
    void CreateFirstSchema();
    void SeedBot();
    std::optional<GameUnderId> FindGameLocked(const std::string& gameId);
    std::optional<Account> FindWhere(const char* sql, const std::string& key);
    // Runs a fixed one-column update of the form "... SET column = ?2 WHERE id = ?1".
    template <class Value>
    void UpdateAccount(std::int64_t id, const char* sql, Value value);

    std::mutex _mutex;
    SqliteConnection _connection;
};

}  // namespace server
