/*
 * Stores book entries twice: a hash set rejects duplicates, while a vector keeps the order that
 * decides which entry a lookup meets first.
 */
#include "JosekiList.hpp"

#include <stdexcept>

namespace Control::AIModule {

bool JosekiList::add(const JosekiSet& set)
{
    if (!_held.insert(set).second) return false;
    _list.push_back(set);
    return true;
}

int JosekiList::find_pos(const std::string& black, const std::string& white) const
{
    for (const JosekiSet& s : _list) {
        if (s.black != black || s.white != white) continue;
        // An empty pos ends the lookup, whereas an unusable one lets a later entry answer.
        if (s.pos.empty()) return -1;
        try {
            const int pos = parse_decimal_int(s.pos);
            if (pos >= 0 && pos <= 63) return pos;
        } catch (const std::logic_error&) {
            // Not a number: a damaged row, skipped like an off-board square.
        }
    }
    return -1;
}

}  // namespace Control::AIModule
