/*
 * Checks the helpers for weighted picking, random numbers, grid walking, passwords, name filtering
 * and digit sprites. Weighted picks are tested twice over: with scripted draws, so that each
 * outcome is known in advance, and with the shared generator, which belongs to the current phone
 * and is therefore used inside an AppHarness run. The remaining helpers are called directly, with
 * the emphasis on limits and on empty or null input.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "foundation/ArgumentErrors.hpp"
#include "foundation/EnumerableUtility.hpp"
#include "foundation/NumberSprites.hpp"
#include "foundation/PickUpUtility.hpp"
#include "foundation/StringUtility.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/ui/Utf16.hpp"

namespace {

using Weighted = PickUpUtility::PickUpDataWithWeight<int>;

// Hands out the draws it is given, in turn.
class ScriptedRandom : public RandomGenerator {
public:
    explicit ScriptedRandom(std::vector<int> draws) : _draws(std::move(draws)) {}
    int calls = 0;

protected:
    // Ignores the requested range, so the scripted numbers must already suit the table. The
    // counter goes up before at() checks the index, so a draw beyond the script throws
    // std::out_of_range and is still counted.
    std::int32_t Draw(std::int32_t, std::int32_t) override { return _draws.at(static_cast<std::size_t>(calls++)); }

private:
    std::vector<int> _draws;
};

TEST(PickUpUtilityTest, DrawFallsInTheEntryWhoseWeightCoversIt)
{
    const std::vector<Weighted> table{{10, 5}, {20, 0}, {30, 5}};
    for (int draw = 0; draw < 10; ++draw) {
        ScriptedRandom random({draw});
        // The weights 5, 0 and 5 add up to 10. Draws 0 to 4 land in the first entry and 5 to 9 in
        // the third; the entry with weight 0 covers no draw, so 20 never comes up.
        EXPECT_EQ(PickUpUtility::PickUpWithWeight(table, &random), draw < 5 ? 10 : 30) << draw;
    }
    // No weight to draw from: the default, and the generator is not asked.
    ScriptedRandom unused({});
    // The entries hold 7 and 8, so a result of 0 can only be the default int and not a picked
    // entry.
    EXPECT_EQ(PickUpUtility::PickUpWithWeight(std::vector<Weighted>{{7, 0}, {8, 0}}, &unused), 0);
    EXPECT_EQ(PickUpUtility::PickUpWithWeight(std::vector<Weighted>{}, &unused), 0);
    EXPECT_EQ(unused.calls, 0);
}

TEST(PickUpUtilityTest, BadTotalsAreErrors)
{
    // 0x7fffffff is the largest 32-bit signed value, so adding a weight of 1 must raise an error
    // rather than wrap to a negative total.
    EXPECT_THROW(PickUpUtility::PickUpWithWeight(std::vector<Weighted>{{1, 0x7fffffff}, {2, 1}}), std::overflow_error);
    platform::AppHarness phone;
    phone.run([] {
        // A negative total is refused, unlike a total of zero, which quietly gives the default.
        EXPECT_THROW(PickUpUtility::PickUpWithWeight(std::vector<Weighted>{{1, -3}}), ArgumentOutOfRangeError);
    });
}

TEST(PickUpUtilityTest, SharedGeneratorIsThePhonesAndReplaysWhenSeeded)
{
    // Eight equal weights whose values match their positions, so the list of picks shows directly
    // which entry each draw hit.
    const std::vector<Weighted> table{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}};
    const auto drawSeries = [&](platform::AppHarness& phone, int seed) {
        return phone.run([&] {
            // Seeding restarts the current phone's sequence, which lets the same phone be used
            // again below with another seed.
            PickUpUtility::GenerateRandomInstance(seed);
            std::vector<int> picks;
            for (int i = 0; i < 40; ++i) picks.push_back(PickUpUtility::PickUpWithWeight(table));
            return picks;
        });
    };
    platform::AppHarness alice("alice"), bob("bob");
    const std::vector<int> first = drawSeries(alice, 42);
    EXPECT_EQ(drawSeries(bob, 42), first);
    EXPECT_NE(drawSeries(bob, 43), first);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 8u);  // every entry can come up

    // Drawing on one phone leaves the other's sequence alone.
    alice.run([] { PickUpUtility::GenerateRandomInstance(7); });
    const int aliceNext = alice.run([] { return PhoneRandom::Current().Next(1000000); });
    bob.run([] { PickUpUtility::GenerateRandomInstance(7); });
    bob.run([] { return PhoneRandom::Current().Next(10); });
    // Seeding with 7 again takes alice back to the start of that sequence, so the next draw must
    // equal the one recorded.
    alice.run([] { PickUpUtility::GenerateRandomInstance(7); });
    EXPECT_EQ(alice.run([] { return PhoneRandom::Current().Next(1000000); }), aliceNext);
}

TEST(RandomGeneratorTest, RangesAndRefusals)
{
    RandomGenerator random(1);
    // The upper bound is exclusive, yet an empty range is allowed and gives its lower bound: 0
    // here and 5 below.
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        const int v = random.Next(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
    // A negative maximum and a minimum above the maximum are errors, not ranges to be swapped or
    // clamped.
    EXPECT_THROW(random.Next(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(random.Next(3, 2), ArgumentOutOfRangeError);
}

TEST(EnumerableUtilityTest, WalksRowsOuterAndCanStartAgain)
{
    const std::array<std::array<char, 3>, 2> grid{{{'a', 'b', 'c'}, {'d', 'e', 'f'}}};
    const auto walk = EnumerableUtility::WithIndex(grid);
    // Both passes go over the same walk object, so iterating must not use it up.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::tuple<char, int, int>> seen;
        for (const auto& item : walk) seen.emplace_back(item.element, item.i, item.j);
        const std::vector<std::tuple<char, int, int>> expected{{'a', 0, 0}, {'b', 0, 1}, {'c', 0, 2},
                                                               {'d', 1, 0}, {'e', 1, 1}, {'f', 1, 2}};
        EXPECT_EQ(seen, expected);
    }

    int board[8][8] = {};
    board[3][5] = 9;
    int found = 0;
    // A built-in two-dimensional array works as well: the 9 at row 3, column 5 gives 3 * 8 + 5 =
    // 29.
    for (const auto& item : EnumerableUtility::WithIndex(board))
        if (item.element == 9) found = item.i * 8 + item.j;
    EXPECT_EQ(found, 29);

    const std::vector<std::vector<int>>* missing = nullptr;
    const auto lazy = EnumerableUtility::WithIndex(missing);  // nothing read yet
    try {
        for (const auto& item : lazy) (void)item;
        // Reached only if the loop ends without throwing.
        ADD_FAILURE() << "a null array was walked";
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "self");
    }
}

TEST(StringUtilityTest, PasswordsUseTheAlphabetAndTheirLengthsVary)
{
    EXPECT_EQ(StringUtility::GeneratePassword(0), "");
    EXPECT_EQ(StringUtility::GeneratePassword(-4), "");
    const std::string alphabet = StringUtility::PasswordCharacters;
    ASSERT_EQ(alphabet.size(), 36u);

    std::set<std::string> passwords;
    std::set<std::size_t> lengths;
    std::set<char> characters;
    for (int i = 0; i < 400; ++i) {
        const std::string password = StringUtility::GenerateRecoveryPassword();
        EXPECT_GE(password.size(), 8u);
        EXPECT_LE(password.size(), 15u);
        for (char c : password) EXPECT_NE(alphabet.find(c), std::string::npos) << password;
        passwords.insert(password);
        lengths.insert(password.size());
        characters.insert(password.begin(), password.end());
    }
    // Calls in quick succession never repeat (a clock seed alone would).
    EXPECT_EQ(passwords.size(), 400u);
    // Lengths 8 to 15 make eight possibilities, and 400 passwords give about 50 for each if evenly
    // spread. At 8 or more characters apiece they hold at least 3200, enough to expect all 36 to
    // turn up.
    EXPECT_EQ(lengths.size(), 8u);
    EXPECT_EQ(characters.size(), 36u);
    EXPECT_EQ(StringUtility::GeneratePassword(15).size(), 15u);
}

TEST(StringUtilityTest, NameFilterDropsBothHalvesOfCharactersBeyondThePlane)
{
    for (const char* kept : {"あ", "漢", "A", "ー", "☆"}) {
        const std::u16string unit = platform::toUtf16(kept);
        // The filter judges one UTF-16 unit at a time, so each kept sample must fit in a single
        // unit for unit[0] to be the whole character.
        ASSERT_EQ(unit.size(), 1u);
        EXPECT_EQ(StringUtility::ValidatePictureString(u"", 0, unit[0]), unit[0]) << kept;
    }
    const std::u16string emoji = platform::toUtf16("😀");
    ASSERT_EQ(emoji.size(), 2u);
    // A return of zero drops the unit. Both halves of the surrogate pair must be dropped, as
    // keeping either would leave an unpaired half in the name; the text and position stay the same
    // because the first half was not added.
    EXPECT_EQ(StringUtility::ValidatePictureString(u"x", 1, emoji[0]), u'\0');
    EXPECT_EQ(StringUtility::ValidatePictureString(u"x", 1, emoji[1]), u'\0');
}

TEST(NumberSpritesTest, OutOfRangeGivesNoSprite)
{
    const NumberSprites digits = NumberSprites::Digits();
    EXPECT_EQ(digits.Get(0).name(), "digit_0");
    EXPECT_EQ(digits.Get(9).name(), "digit_9");
    EXPECT_TRUE(digits.Get(-1).empty());
    EXPECT_TRUE(digits.Get(10).empty());
    // A default-constructed set holds no sprites, so even index 0 is out of range.
    EXPECT_TRUE(NumberSprites().Get(0).empty());
}

}  // namespace
