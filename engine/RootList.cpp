/*
 * Sorts the root's entries in descending value with an introsort over inclusive index ranges.
 * Every ordering decision goes through compare, so equal values are never ordered by pos.
 * introSort picks the method for a range: compare-and-swap or insertion for 16 entries or fewer,
 * heap sort once the budget is spent, partitioning otherwise.
 */
#include "RootList.hpp"

#include <bit>
#include <utility>

namespace Control::AIModule {

namespace {

using Items = std::vector<RootEntry>;

// y.value - x.value in wrapping 32-bit arithmetic: negative puts x first.
int compare(const RootEntry& x, const RootEntry& y)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(y.value) - static_cast<std::uint32_t>(x.value));
}

void swapIfGreater(Items& a, int i, int j)
{
    if (i != j && compare(a[i], a[j]) > 0) std::swap(a[i], a[j]);
}

void insertionSort(Items& a, int lo, int hi)
{
    for (int i = lo; i < hi; ++i) {
        int j = i;
        const RootEntry t = a[i + 1];
        while (j >= lo && compare(t, a[j]) < 0) {
            a[j + 1] = a[j];
            --j;
        }
        a[j + 1] = t;
    }
}

// Node i counts from 1 and lives at a[lo + i - 1], with children 2i and 2i + 1. The root is the
// entry that sorts last, the smallest value, so heapSort can move it to the end of the range.
void downHeap(Items& a, int i, int n, int lo)
{
    const RootEntry d = a[lo + i - 1];
    while (i <= n / 2) {
        int child = 2 * i;
        if (child < n && compare(a[lo + child - 1], a[lo + child]) < 0) ++child;
        if (!(compare(d, a[lo + child - 1]) < 0)) break;
        a[lo + i - 1] = a[lo + child - 1];
        i = child;
    }
    a[lo + i - 1] = d;
}

void heapSort(Items& a, int lo, int hi)
{
    const int n = hi - lo + 1;
    for (int i = n / 2; i >= 1; --i) downHeap(a, i, n, lo);
    for (int i = n; i > 1; --i) {
        std::swap(a[lo], a[lo + i - 1]);
        downHeap(a, 1, i - 1, lo);
    }
}

int partition(Items& a, int lo, int hi)
{
    const int m = lo + (hi - lo) / 2;
    swapIfGreater(a, lo, m);
    swapIfGreater(a, lo, hi);
    swapIfGreater(a, m, hi);
    // The three swaps leave a[lo] and a[hi] on their proper sides of the pivot. They act as
    // sentinels, which is why neither scan below checks a bound.
    const RootEntry pivot = a[m];
    std::swap(a[m], a[hi - 1]);
    int i = lo, j = hi - 1;
    for (;;) {
        while (compare(a[++i], pivot) < 0) {}
        while (compare(pivot, a[--j]) < 0) {}
        if (i >= j) break;
        std::swap(a[i], a[j]);
    }
    std::swap(a[i], a[hi - 1]);
    return i;
}

void introSort(Items& a, int lo, int hi, int budget)
{
    while (hi > lo) {
        const int n = hi - lo + 1;
        if (n <= 16) {
            if (n == 2) {
                swapIfGreater(a, lo, hi);
            } else if (n == 3) {
                swapIfGreater(a, lo, hi - 1);
                swapIfGreater(a, lo, hi);
                swapIfGreater(a, hi - 1, hi);
            } else {
                insertionSort(a, lo, hi);
            }
            return;
        }
        if (budget == 0) {
            heapSort(a, lo, hi);
            return;
        }
        --budget;
        const int p = partition(a, lo, hi);
        // Recurses into the right part and loops on the left; both continue with the same reduced
        // budget.
        introSort(a, p + 1, hi, budget);
        hi = p - 1;
    }
}

}  // namespace

RootList RootList::copyOf(const RootList& other)
{
    RootList copy;
    copy._items = other._items;
    copy._capacity = static_cast<int>(other._items.size());
    return copy;
}

void RootList::add(RootEntry e)
{
    if (static_cast<int>(_items.size()) == _capacity) _capacity = _capacity == 0 ? 4 : _capacity * 2;
    _items.push_back(e);
}

void RootList::sort(std::optional<int> depthBudget)
{
    if (_items.size() < 2) return;
    // Capacity 32 gives 2 * 6 = 12 levels, while a copy of 20 entries has capacity 20 and gets 2 *
    // 5 = 10.
    const int budget = depthBudget ? *depthBudget : 2 * std::bit_width(static_cast<unsigned>(_capacity));
    introSort(_items, 0, static_cast<int>(_items.size()) - 1, budget);
}

}  // namespace Control::AIModule
