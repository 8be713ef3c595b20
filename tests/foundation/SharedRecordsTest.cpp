/*
 * Pins down the rules of the small shared value types: colour flipping, gender ids, player
 * profiles, the list of unsent records, and the configured paths and addresses. Most cases call
 * plain functions and compare results, with weight on values outside the enums, overflow and
 * damaged JSON. The last test needs a harness, because the store address is looked up while code
 * runs inside one. The exact JSON text and the enum conversions are contracts with stored data and
 * the server, so a change there reaches beyond this program.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/ArgumentErrors.hpp"
#include "foundation/DefineValues.hpp"
#include "foundation/GenderHelper.hpp"
#include "foundation/GridStateHelper.hpp"
#include "foundation/PhoneSettings.hpp"
#include "foundation/StillSendRecords.hpp"
#include "foundation/UserData.hpp"
#include "platform/json/Json.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/settings/Settings.hpp"

namespace {

using platform::Sprite;

// None flips to Undefined and not to itself, so flipping twice does not restore every state.
TEST(GridStateHelperTest, FlipsOnlyTheTwoColours)
{
    EXPECT_EQ(GridStateHelper::GetFlipState(GridState::White), GridState::Black);
    EXPECT_EQ(GridStateHelper::GetFlipState(GridState::Black), GridState::White);
    EXPECT_EQ(GridStateHelper::GetFlipState(GridState::None), GridState::Undefined);
    EXPECT_EQ(GridStateHelper::GetFlipState(GridState::Undefined), GridState::Undefined);
    // A number outside the enum, as a cast can produce, must fall through to Undefined instead of
    // being returned unchanged.
    EXPECT_EQ(GridStateHelper::GetFlipState(static_cast<GridState>(7)), GridState::Undefined);

    const Sprite white("w"), black("b");
    EXPECT_EQ(GridStateHelper::SelectSpriteFromState(GridState::White, white, black), white);
    EXPECT_EQ(GridStateHelper::SelectSpriteFromState(GridState::Black, white, black), black);
    // States without a colour give an empty sprite, not one of the two passed in.
    EXPECT_TRUE(GridStateHelper::SelectSpriteFromState(GridState::None, white, black).empty());
    EXPECT_TRUE(GridStateHelper::SelectSpriteFromState(GridState::Undefined, white, black).empty());
}

TEST(GenderHelperTest, ConvertsBetweenClientAndServerIdsAndRefusesOthers)
{
    EXPECT_EQ(GenderHelper::ToGenderInServer(Gender::UnDefined), GenderApiVariety::None);
    EXPECT_EQ(GenderHelper::ToGenderInServer(Gender::Male), GenderApiVariety::Male);
    EXPECT_EQ(GenderHelper::ToGenderInServer(Gender::Female), GenderApiVariety::Female);
    EXPECT_EQ(GenderHelper::ToGenderInClient(GenderApiVariety::None), Gender::UnDefined);
    EXPECT_EQ(GenderHelper::ToGenderInClient(GenderApiVariety::Female), Gender::Female);

    // Reaching ADD_FAILURE means that nothing was thrown. The smallest int is included because it
    // has no positive counterpart, so code that negates the value would overflow on it.
    for (int bad : {2, -2, std::numeric_limits<int>::min()}) {
        try {
            GenderHelper::ToGenderInServer(static_cast<Gender>(bad));
            ADD_FAILURE() << bad << " was converted";
        } catch (const ArgumentOutOfRangeError& error) {
            // The error carries the parameter's name and the raw number, so a caller can report
            // which id was refused.
            EXPECT_EQ(error.ParamName(), "value");
            EXPECT_EQ(error.ActualValue(), bad);
        }
    }
    // Zero is refused although None converts above, so None does not have the value 0 on the
    // server's side.
    EXPECT_THROW(GenderHelper::ToGenderInClient(static_cast<GenderApiVariety>(0)), ArgumentOutOfRangeError);
    EXPECT_THROW(GenderHelper::ToGenderInClient(static_cast<GenderApiVariety>(4)), ArgumentOutOfRangeError);
}

TEST(UserDataTest, ProfileDerivesCountAndPercentAndSharesItsAvatar)
{
    // The percentage is wins over all battles, draws included: 2 wins, 1 loss and 1 draw give 2 /
    // 4 = 50. With no battles the result is 0 and not the outcome of dividing by zero.
    struct Case {
        int win, lose, even;
        int battles;
        float percent;
    };
    for (const Case& c :
         {Case{0, 0, 0, 0, 0.0f}, Case{2, 1, 1, 4, 50.0f}, Case{1, 2, 0, 3, 100.0f / 3.0f}, Case{0, 5, 0, 5, 0.0f}}) {
        const UserData::Profile profile(c.win, c.lose, c.even, 1500.0f, -1);
        EXPECT_EQ(profile.BattleCount(), c.battles);
        EXPECT_FLOAT_EQ(profile.WinPercent(), c.percent);
    }
    // Counts from the server must not overflow into undefined behaviour.
    const int max = std::numeric_limits<int>::max();
    // The true sum, twice the maximum plus one, does not fit an int, so the count stops at the
    // maximum.
    EXPECT_EQ(UserData::Profile(max, max, 1, 0.0f, -1).BattleCount(), max);

    const UserData::Profile unknown = UserData::Profile::Unknown();
    EXPECT_EQ(unknown.BattleCount(), 0);
    EXPECT_EQ(unknown.Rate(), 1500.0f);
    EXPECT_EQ(unknown.AvatarId(), -1);

    // A copy of the user holds the same profile object. Setting the avatar through the copy
    // therefore shows in the original, and a copy is no snapshot of the profile.
    const UserData user("u", "名前", std::make_shared<UserData::Profile>(3, 2, 1, 1523.5f, -1));
    const UserData copy = user;
    copy.UserProfile()->SetAvatarId(4);
    EXPECT_EQ(user.UserProfile()->AvatarId(), 4);
    EXPECT_EQ(user.Name(), "名前");
    // A user may be built without a profile; the getter then returns null, which callers have to
    // expect.
    EXPECT_EQ(UserData("", "", nullptr).UserProfile(), nullptr);
}

TEST(StillSendRecordsTest, WritesCompactJsonInFieldOrderAndReadsItBack)
{
    using platform::json::OrderedJson;
    using platform::json::toJson;
    using platform::json::writeCompact;
    // An empty list is still written as an array, so the key is present in the text even when
    // nothing waits to be sent.
    EXPECT_EQ(writeCompact(toJson<OrderedJson>(StillSendRecords())), R"({"logData":[]})");

    const StillSendRecords records({{"u1", "太郎_0.json"}, {"u2", "b_12.json"}});
    const std::string text = writeCompact(toJson<OrderedJson>(records));
    // The text is compared character by character, which is why the ordered JSON type is used: a
    // type that sorts its keys would put fileName before uuid.
    EXPECT_EQ(text, R"({"logData":[{"uuid":"u1","fileName":"太郎_0.json"},{"uuid":"u2","fileName":"b_12.json"}]})");

    StillSendRecords back;
    readJson(platform::json::parse(text), back);
    ASSERT_EQ(back.logData.size(), 2u);
    EXPECT_EQ(back.logData[0].fileName, "太郎_0.json");
    EXPECT_EQ(back.logData[1].uuid, "u2");

    // A damaged entry leaves the list as it was rather than half-filled.
    StillSendRecords damaged;
    // The first entry is valid, yet it must not survive either, because the number 3 after it
    // spoils the whole list.
    readJson(platform::json::parse(R"({"logData":[{"uuid":"a","fileName":"f"}, 3]})"), damaged);
    EXPECT_TRUE(damaged.logData.empty());
}

TEST(DefineValuesTest, MergedPathAndTheStorePageSetting)
{
    EXPECT_EQ(DefineValues::MergedPath(), "/JyosekiCSV");
    // Equal addresses show that the function hands out one lasting string by reference, not a new
    // one on each call.
    EXPECT_EQ(&DefineValues::MergedPath(), &DefineValues::MergedPath());

    platform::AppHarness phone;
    // With nothing installed the address comes from a default-made Settings. Installing settings
    // afterwards changes the answer within the same harness, so the first answer must not be
    // cached.
    phone.run([] { EXPECT_EQ(DefineValues::AppUrl(), platform::Settings{}.storeUrl); });
    platform::Settings settings;
    settings.storeUrl = "https://store.example/app";
    PhoneSettings::Install(phone.context(), settings);
    phone.run([] { EXPECT_EQ(DefineValues::AppUrl(), "https://store.example/app"); });
}

}  // namespace
