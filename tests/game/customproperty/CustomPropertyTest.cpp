/*
 * Checks the typed wrappers around the property tables that two phones exchange for a room and its
 * players. The converter wraps an existing table and the wrapper then reads and writes that very
 * table, while InitialBuild and a default-made wrapper start their own. The tests cover absent
 * keys, the exact keys and value types sent, and values of a wrong type.
 */
#include "game/customproperty/CustomPropertyConverter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using CustomProperty::CustomPropertyConverter;
using CustomProperty::PlayerPropertyWrapper;
using CustomProperty::RoomPropertyWrapper;
using CustomProperty::RoomState;
using platform::room::PropertyTable;

TEST(CustomProperty, AnEmptyTableReadsTheAbsentValues)
{
    PropertyTable room;
    PropertyTable player;
    const auto roomProps = CustomPropertyConverter::ToRoomProperty(room);
    const auto playerProps = CustomPropertyConverter::ToPlayerProperty(player);

    EXPECT_EQ(roomProps.WinnerColor(), GridState::Undefined);
    EXPECT_EQ(roomProps.BlackTime(), -1.0f);
    EXPECT_EQ(roomProps.WhiteTime(), -1.0f);
    EXPECT_EQ(roomProps.PutStoneInfo().Color, GridState::Undefined);
    EXPECT_EQ(roomProps.PutStoneInfo().Point, -1);
    EXPECT_EQ(roomProps.RoomState(), RoomState::Undefined);
    EXPECT_EQ(roomProps.MasterColor(), GridState::Undefined);
    EXPECT_FALSE(playerProps.IsFinishedLoadScene());
    EXPECT_FALSE(playerProps.IsFinishedBattle());
    EXPECT_EQ(playerProps.PlayerColor(), GridState::Undefined);
    EXPECT_EQ(playerProps.AvatarId(), -1);
    // Reading absent keys must not add them, or the defaults would end up in the table.
    EXPECT_TRUE(room.empty());
}

TEST(CustomProperty, InitialTablesHoldTheStartValuesOnTheWire)
{
    auto room = RoomPropertyWrapper::InitialBuild(GridState::White);
    EXPECT_EQ(room.WinnerColor(), GridState::Undefined);  // no result yet, apart from a draw
    EXPECT_EQ(room.BlackTime(), 300.0f);
    EXPECT_EQ(room.WhiteTime(), 300.0f);
    EXPECT_EQ(room.RoomState(), RoomState::Waiting);
    EXPECT_EQ(room.MasterColor(), GridState::White);
    // No stone has been put yet, so both keys are left out instead of being sent with a
    // placeholder.
    EXPECT_FALSE(room.ToHashTable().contains("PC"));
    EXPECT_FALSE(room.ToHashTable().contains("PP"));
    // What the other phone receives: enumerations as their 32-bit numbers.
    const PropertyTable expected{
        {"Win", std::int32_t{3}}, {"BT", 300.0f}, {"WT", 300.0f}, {"RS", std::int32_t{0}}, {"MC", std::int32_t{1}}};
    EXPECT_EQ(room.ToHashTable(), expected);

    // The avatar is the one value passed in; both flags start false and the colour starts
    // undefined.
    auto player = PlayerPropertyWrapper::InitialBuild(7);
    const PropertyTable expectedPlayer{
        {"LoadEnd", false}, {"BattleEnd", false}, {"Color", std::int32_t{3}}, {"AvaId", std::int32_t{7}}};
    EXPECT_EQ(player.ToHashTable(), expectedPlayer);
}

TEST(CustomProperty, WrapperWritesIntoTheTableItWasGiven)
{
    PropertyTable localCopy{{"BT", 120.0f}, {"PC", std::int32_t{2}}, {"PP", std::int32_t{19}}};
    auto room = CustomPropertyConverter::ToRoomProperty(localCopy);
    // A plain integer from the other phone reads back as the colour.
    EXPECT_EQ(room.PutStoneInfo().Color, GridState::Black);
    EXPECT_EQ(room.PutStoneInfo().Point, 19);

    // Written through the wrapper but read from localCopy below, which shows that the wrapper
    // refers to the table and holds no copy.
    room.BlackTime(99.5f);
    room.PutStoneInfo({GridState::White, 44});
    EXPECT_EQ(std::get<float>(localCopy.at("BT")), 99.5f);
    EXPECT_EQ(std::get<std::int32_t>(localCopy.at("PC")), 1);
    EXPECT_EQ(std::get<std::int32_t>(localCopy.at("PP")), 44);

    // A change to send holds only what was set.
    RoomPropertyWrapper change;
    change.WinnerColor(GridState::None);
    // One key only, so sending this change cannot overwrite times or stones the other side has set
    // meanwhile.
    EXPECT_EQ(change.ToHashTable().size(), 1u);
}

TEST(CustomProperty, AValueOfAnotherTypeIsAnInvalidCast)
{
    // One table serves both wrappers, as their keys differ. 300 is the right number but an
    // integer, and 1.0f is a float where a colour's integer belongs; neither is converted.
    PropertyTable table{{"BT", std::int32_t{300}}, {"LoadEnd", std::string("yes")}, {"MC", 1.0f}};
    const auto room = CustomPropertyConverter::ToRoomProperty(table);
    const auto player = CustomPropertyConverter::ToPlayerProperty(table);
    // Wrapping the table above did not throw; the error comes only when the mismatched value is
    // read.
    EXPECT_THROW((void)room.BlackTime(), CustomProperty::InvalidCastError);
    EXPECT_THROW((void)room.MasterColor(), CustomProperty::InvalidCastError);
    EXPECT_THROW((void)player.IsFinishedLoadScene(), CustomProperty::InvalidCastError);
}

}  // namespace
