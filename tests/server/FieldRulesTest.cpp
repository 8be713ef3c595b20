/*
 * Runs the server's field checks over accepted and refused inputs, chosen mostly at the edges of
 * each rule. The checks are free functions without shared state, so each row stands alone and
 * prints its input when it fails.
 */
#include "server/FieldRules.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace server;

TEST(FieldRules, PlayerNamesFollowTheNameRule)
{
    // Length is counted in UTF-16 units, not bytes: an emoji takes four bytes but two units, so
    // five of them fill the limit of 10 and one more letter makes 11. The string with a NUL gets
    // an explicit length, since a plain literal would end at the NUL and pass as "a".
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"a", true},
        {"0123456789", true},  // 10 units
        {"01234567890", false},  // 11 units
        {"\xE5\xA4\xAA\xE9\x83\x8E", true},  // two kanji
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true},  // 5 x 2 units
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80x", false},
        {" bob ", true},
        {"", false},
        {"   ", false},
        {"\xE3\x80\x80", false},  // ideographic space only
        {"a\tb", false},
        {"a\nb", false},
        {std::string("a\0b", 3), false},
        {"a\xC2\x85", false},  // C1 control
        {"\xC3\x28", false},  // broken UTF-8
        {"\xC0\xAF", false},  // overlong
        {"\xED\xA0\x80", false},  // surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidPlayerName(c.name), c.valid) << c.name;
}

TEST(FieldRules, MoveStringsArePairsOfColumnAndRow)
{
    std::string sixty, sixtyOne;
    for (int i = 0; i < 60; ++i) sixty += "a1";
    // The added move is itself well formed, so only the length, 61 moves or 122 characters, can
    // cause the refusal.
    sixtyOne = sixty + "h8";
    const struct {
        std::string record;
        bool valid;
    } cases[] = {
        {"", true},        {"f5", true},   {"f5d6c3d3", true}, {"a1h8", true}, {sixty, true},
        {sixtyOne, false}, {"f", false},   {"i1", false},      {"a0", false},  {"a9", false},
        {"F5", false},     {"f5 ", false}, {"5f", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWellFormedMoveString(c.record), c.valid) << c.record;
}

TEST(FieldRules, IntegersAreStrictDecimals)
{
    EXPECT_EQ(ParseInt32("0"), 0);
    EXPECT_EQ(ParseInt32("-1"), -1);
    EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
    // The literal 2147483648 does not fit a 32-bit int, so the minimum is reached by subtraction.
    EXPECT_EQ(ParseInt32("-2147483648"), -2147483647 - 1);
    // A refused text gives no value at all, neither the digits read so far nor a clamped number:
    // 2147483648 is just one above the maximum.
    for (const char* bad : {"", "+1", " 1", "1 ", "1.0", "0x10", "2147483648", "-", "1e3", "abc"}) {
        EXPECT_EQ(ParseInt32(bad), std::nullopt) << bad;
    }
}

TEST(FieldRules, LabelsAreShortPlainText)
{
    EXPECT_TRUE(IsValidLabel("Android", 64));
    EXPECT_FALSE(IsValidLabel("", 64));
    // One character over the limit passed as the second argument.
    EXPECT_FALSE(IsValidLabel(std::string(65, 'a'), 64));
    EXPECT_FALSE(IsValidLabel("And\nroid", 64));
}

}  // namespace
