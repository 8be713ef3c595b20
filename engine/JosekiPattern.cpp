/*
 * Files book entries under a disc count and finds a position by counting its discs, then comparing
 * hex text within that one list. Adding and finding scan the same pairs from the front, and a new
 * pair is appended only after a failed scan, so a count occurs at most once.
 */
#include "JosekiPattern.hpp"

#include <bit>

namespace Control::AIModule {

std::string joseki_hex(std::uint64_t stones)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string s(16, '0');
    // Fills from the last digit back, lowest four bits first: 0x1F becomes fourteen zeros followed
    // by 1f.
    for (int i = 15; i >= 0; --i, stones >>= 4) s[i] = DIGITS[stones & 0xF];
    return s;
}

const JosekiList* JosekiPattern::_find(int stones) const
{
    for (const auto& [key, list] : _patterns)
        if (key == stones) return &list;
    return nullptr;
}

void JosekiPattern::Add(int stones, const JosekiSet& sets)
{
    for (auto& [key, list] : _patterns) {
        if (key == stones) {
            list.add(sets);
            return;
        }
    }
    _patterns.emplace_back(stones, JosekiList{}).second.add(sets);
}

int JosekiPattern::find_pos(std::uint64_t black, std::uint64_t white) const
{
    const JosekiList* list = _find(std::popcount(black) + std::popcount(white));
    return list ? list->find_pos(joseki_hex(black), joseki_hex(white)) : -1;
}

std::vector<std::string> JosekiPattern::pack() const
{
    std::vector<std::string> lines;
    for (const auto& [key, list] : _patterns)
        for (const JosekiSet& s : list.list()) lines.push_back(std::to_string(key) + "," + s.pack());
    return lines;
}

}  // namespace Control::AIModule
