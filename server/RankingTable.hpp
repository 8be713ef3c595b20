#pragma once

// Rankings: players grouped by equal rating, highest first. A group's rank is one more than
// the number of players rated strictly higher, so tied players share a rank and the next
// group's rank skips past them (1, 2, 2, 4).

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server {

struct RankGroup {
    int rank = 0;
    float rate = 0;
    std::vector<std::pair<std::string, std::string>> players;  // (uuid, name) in registration order
};

class RankingTable {
public:
    struct Player {
        std::string uuid;
        std::string name;
        float rate = 0;
    };

    // players: highest rating first, ties in registration order.
    explicit RankingTable(const std::vector<Player>& players);

    // The first `range` groups.
    std::vector<RankGroup> Top(int range) const;

    // The groups from `range` before the player's group to `range` after it, clamped to the
    // table; nullopt when the player is not in the table.
    std::optional<std::vector<RankGroup>> Around(const std::string& uuid, int range) const;

    const std::vector<RankGroup>& Groups() const { return _groups; }

private:
    std::vector<RankGroup> _groups;
};

}  // namespace server
