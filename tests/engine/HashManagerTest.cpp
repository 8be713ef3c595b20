#include "engine/HashManager.hpp"

#include <gtest/gtest.h>

#include <tuple>

using Control::AIModule::Hash;
using Control::AIModule::HashManager;

TEST(HashManager, KeysAreZobristXorsAndTheSlotIsTheLow18Bits)
{
    HashManager h(5);
    EXPECT_EQ(h._getHash(0, 0), 0u);
    EXPECT_EQ(&h.Get(0, 0), &h.slot(0));
    // Black keys for the side to move, white keys for the other; a square in both counts as black.
    const std::uint64_t key = h.zoblist_black()[3] ^ h.zoblist_black()[40] ^ h.zoblist_white()[7];
    EXPECT_EQ(h._getHash((1ULL << 3) | (1ULL << 40), 1ULL << 7), key);
    EXPECT_EQ(h._getHash(1ULL << 3, (1ULL << 3) | (1ULL << 7)), h.zoblist_black()[3] ^ h.zoblist_white()[7]);
    EXPECT_EQ(&h.Get((1ULL << 3) | (1ULL << 40), 1ULL << 7), &h.slot(key & HashManager::HASH_MASK));

    // Same seed, same keys; the keys are drawn black, white, black, ...
    HashManager same(5), other(6);
    EXPECT_EQ(same.zoblist_black(), h.zoblist_black());
    EXPECT_EQ(same.zoblist_white(), h.zoblist_white());
    EXPECT_NE(other.zoblist_black(), h.zoblist_black());
    Control::AIModule::Random r(5);
    EXPECT_EQ(r.nextU64(), h.zoblist_black()[0]);
    EXPECT_EQ(r.nextU64(), h.zoblist_white()[0]);
}

TEST(HashManager, ResetAndTheThreeSets)
{
    HashManager h(1);
    Hash& e = h.Get(0x10, 0x20);
    e = Hash{0x10, 0x20, 1, 2, 0x30, 0x40, 0, 0, 3};
    h.reset();
    EXPECT_EQ(h.Get(0x10, 0x20), Hash{});
    EXPECT_EQ(Hash{}.alpha, -1073741824);
    EXPECT_EQ(Hash{}.beta, 1073741824);
    EXPECT_EQ(Hash{}.depth, -1);

    Hash& slot = h.Get(0x10, 0x20);
    HashManager::Set(slot, 5, 6, 7);
    EXPECT_EQ((std::tuple{slot.alpha, slot.beta, slot.depth}), std::tuple(5, 6, 7));

    HashManager::Set(slot, 0x30, 0x40, 1, 2, 3);  // a new best moves the old one (none) to second
    HashManager::Set(slot, 0x30, 0x40, 8, 9, 4);  // the same best: only bounds and depth change
    EXPECT_EQ(slot, (Hash{0, 0, 8, 9, 0x30, 0x40, 0, 0, 4}));
    HashManager::Set(slot, 0x50, 0x60, 1, 1, 5);
    EXPECT_EQ(slot, (Hash{0, 0, 1, 1, 0x50, 0x60, 0x30, 0x40, 5}));

    // The positional Set overwrites another position's slot and updates its own.
    h.Set(0x10, 0x20, 0x70, 0x80, -3, 3, 2);
    EXPECT_EQ(h.Get(0x10, 0x20), (Hash{0x10, 0x20, -3, 3, 0x70, 0x80, 0, 0, 2}));
    h.Set(0x10, 0x20, 0x90, 0xA0, -1, 1, 6);
    EXPECT_EQ(h.Get(0x10, 0x20), (Hash{0x10, 0x20, -1, 1, 0x90, 0xA0, 0x70, 0x80, 6}));
}
