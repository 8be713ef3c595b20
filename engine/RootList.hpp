#pragma once
// The root's list of (move, value) pairs and its sort.
//
// The sort is a particular unstable introsort: ties end in the order it
// produces, and the engine's choice under the negative ratio and the handicap
// depends on that order, so no other sort may stand in. Its depth budget comes
// from the list's storage capacity, which grows as 4, 8, 16, ... when entries
// are appended and equals the count for a copy; the list carries that capacity
// itself because std::vector's growth policy is not the same.

#include <cstdint>
#include <optional>
#include <vector>

namespace Control::AIModule {

struct RootEntry {
    std::uint64_t pos;  // single bit of the move's square
    std::int32_t value;
    bool operator==(const RootEntry&) const = default;
};

class RootList {
public:
    RootList() = default;
    // A copy sized to its entries, as a list built from another collection.
    static RootList copyOf(const RootList& other);

    void add(RootEntry e);
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    int capacity() const { return _capacity; }
    RootEntry& operator[](std::size_t i) { return _items[i]; }
    const RootEntry& operator[](std::size_t i) const { return _items[i]; }
    const RootEntry& at(std::size_t i) const { return _items.at(i); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    // Descending by value; the budget override exists only to reach the heap-sort path in tests.
    void sort(std::optional<int> depthBudget = std::nullopt);

private:
    std::vector<RootEntry> _items;
    int _capacity = 0;
};

}  // namespace Control::AIModule
