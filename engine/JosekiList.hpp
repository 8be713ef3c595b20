#pragma once
// The book entries of one pattern for one disc count, in the order added.

#include "JosekiSet.hpp"

#include <string>
#include <unordered_set>
#include <vector>

namespace Control::AIModule {

class JosekiList {
public:
    // Adds the entry unless an equal one is already held; true when added.
    bool add(const JosekiSet& set);

    // The move of the first entry for this position, or -1 (also for an empty
    // pos). An entry whose pos is not a square 0..63 can only come from a
    // damaged file; it is passed over so a lookup never fails the search.
    int find_pos(const std::string& black, const std::string& white) const;

    const std::vector<JosekiSet>& list() const { return _list; }

private:
    std::vector<JosekiSet> _list;
    std::unordered_set<JosekiSet> _held;
};

}  // namespace Control::AIModule
