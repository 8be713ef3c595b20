/*
 * Folds a list sorted by falling rating into groups of equal rating once, in the constructor; the
 * two queries then copy a slice out of the finished groups and leave the table as it is.
 */
#include "server/RankingTable.hpp"

#include <algorithm>
#include <stdexcept>

namespace server {

RankingTable::RankingTable(const std::vector<Player>& players)
{
    int placed = 0;
    for (const Player& player : players) {
        if (_groups.empty() || _groups.back().rate != player.rate) {
            if (!_groups.empty() && player.rate > _groups.back().rate) {
                throw std::invalid_argument("RankingTable: players are not ordered by rating");
            }
            // placed counts the players already stored. Ratings 9, 7, 7, 5 open groups when placed
            // is 0, 1 and 3, which gives ranks 1, 2 and 4.
            _groups.push_back({placed + 1, player.rate, {}});
        }
        _groups.back().players.emplace_back(player.uuid, player.name);
        ++placed;
    }
}

std::vector<RankGroup> RankingTable::Top(int range) const
{
    const auto count = static_cast<std::size_t>(std::clamp(range, 0, static_cast<int>(_groups.size())));
    return {_groups.begin(), _groups.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::optional<std::vector<RankGroup>> RankingTable::Around(const std::string& uuid, int range) const
{
    for (std::size_t index = 0; index < _groups.size(); ++index) {
        const auto& players = _groups[index].players;
        const bool found =
            std::any_of(players.begin(), players.end(), [&](const auto& player) { return player.first == uuid; });
        if (!found) continue;
        const auto reach = static_cast<std::size_t>(std::max(range, 0));
        // The indexes are unsigned, so index - reach would wrap near the top; index 1 with reach 3
        // starts at 0 instead.
        const std::size_t first = index >= reach ? index - reach : 0;
        const std::size_t last = std::min(_groups.size() - 1, index + reach);
        return std::vector<RankGroup>(_groups.begin() + static_cast<std::ptrdiff_t>(first),
                                      _groups.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    }
    return std::nullopt;
}

}  // namespace server
