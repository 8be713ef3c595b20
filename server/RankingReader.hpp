#pragma once

// Rankings read straight from the database's rating index: players grouped by equal rating,
// highest first. A group's rank is one more than the number of players rated strictly higher,
// so tied players share a rank and the next group's rank skips past them (1, 2, 2, 4). The bot
// is never ranked.
//
// Each reply is bounded whatever the accounts: a group lists at most MaxPlayersPerGroup of its
// players (the earliest registered; around a player, that player is always among them) and a
// reply at most MaxPlayersPerReply players in all (around a player, that player's group is
// served first, then the groups from the top down); a group's `count` is always its full size.
//
// Reads run on connections of their own, inside one read transaction each, so they see one
// state of the database and never wait for, or hold up, the writers' connection.

#include "server/Sqlite.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server {

struct RankGroup {
    int rank = 0;
    float rate = 0;
    std::vector<std::pair<std::string, std::string>> players;  // (uuid, name) in registration order
    std::int64_t count = 0;  // players in the group, listed or not
};

class RankingReader {
public:
    static constexpr std::size_t MaxPlayersPerGroup = 100;
    static constexpr std::size_t MaxPlayersPerReply = 1000;

    // file: a database that ServerDatabase has created.
    explicit RankingReader(const std::filesystem::path& file, std::size_t connections = 4);

    // The first `range` groups.
    std::vector<RankGroup> Top(int range);

    // The groups from `range` before the player's group to `range` after it, clamped to the
    // table; nullopt when the player is not ranked.
    std::optional<std::vector<RankGroup>> Around(const std::string& uuid, int range);

private:
    // One connection with its statements prepared once.
    struct Reader {
        explicit Reader(const std::filesystem::path& file);
        std::mutex mutex;
        SqliteConnection connection;
        SqliteStatement bot, player, groupsAbove, groupsBelow, countAbove, countAt, players, one;
    };

    Reader& Next();

    std::vector<std::unique_ptr<Reader>> _readers;
    std::mutex _pick;
    std::size_t _next = 0;
};

}  // namespace server
