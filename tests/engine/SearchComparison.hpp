#pragma once
// Two searches compared the way every oracle test compares them: each
// iteration's depth, node and leaf counts and root list, and the whole table.

#include "engine/HashManager.hpp"

#include <gtest/gtest.h>

#include <cstddef>

namespace testsupport {

template <class A, class B>
void expectSameIterations(const A& a, const B& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].depth, b[i].depth);
        EXPECT_EQ(a[i].node, b[i].node);
        EXPECT_EQ(a[i].leaf, b[i].leaf);
        ASSERT_EQ(a[i].list.size(), b[i].list.size());
        for (std::size_t k = 0; k < a[i].list.size(); ++k) EXPECT_EQ(a[i].list[k], b[i].list[k]);
    }
}

inline void expectSameTable(const Control::AIModule::HashManager& a, const Control::AIModule::HashManager& b)
{
    for (std::size_t s = 0; s < Control::AIModule::HashManager::HASH_SIZE; ++s)
        ASSERT_EQ(a.slot(s), b.slot(s)) << "slot " << s;
}

}  // namespace testsupport
