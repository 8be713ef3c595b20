/*
 * Tests what the game keeps on the phone: solo progress in SoloRecord.json, match files in the
 * Record folder, and, in the preferences, the list of matches still to be sent and the player's
 * profile. Most tests write through one call and read through another, or plant damaged contents
 * first to see how loading recovers. Code that uses the storage runs inside phone.run, while the
 * files themselves are inspected directly on disk. StillSendData ties two of the stores together,
 * since its list refers to match files by name.
 */
#include "game/savedata/LoadDataContainer.hpp"
#include "game/savedata/PlayerRecordSaveData.hpp"
#include "game/savedata/RecordFileControl.hpp"
#include "game/savedata/StillSendData.hpp"

#include "foundation/PrefsKey.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "tests/support/RandomGame.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using SaveData::StillSendHolder::RecordFileControl;
using SaveData::StillSendHolder::StillSendData;

namespace {

// Points the phone's storage at a temporary folder, so that tests can plant files before the game
// code loads them and compare the bytes afterwards.
class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override { platform::PhoneStorage::install(phone.context(), data.path()); }

    std::filesystem::path File(const std::string& name) const { return data.path() / name; }
    void Write(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories(File(name).parent_path());
        // Binary mode keeps the bytes as given, which the damaged contents need. The temporary
        // stream is closed at the end of the statement, so the file is complete before anything
        // reads it.
        std::ofstream(File(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const
    {
        // A missing file yields a marker text instead of an empty one, so it cannot be mistaken
        // for a file that exists but is empty.
        return platform::readWholeFile(File(name)).value_or("<missing>");
    }
    platform::PreferencesStore& Prefs() { return platform::PhoneStorage::of(phone.context()).preferences(); }
    bool Logged(const std::string& part)
    {
        for (const auto& entry : phone.log().entries())
            if (entry.text.find(part) != std::string::npos) return true;
        return false;
    }

    testsupport::TempFolder data{"savedata"};
    platform::AppHarness phone;
};

TEST_F(SaveDataTest, FirstStartWritesLevelOneWithoutStarsAndStarsAreReplacedPerLevel)
{
    phone.run([&] {
        auto& record = LoadDataContainer::Create()->SoloRecord();
        EXPECT_EQ(record.OpenedLevel(), 1);
        // -1 means that the level has no stars yet.
        EXPECT_EQ(record.GetStarLevel(1), -1);
        record.AddStarLevel(5, 2);
        // The second count for level 5 replaces the first and keeps its place, so the file lists
        // level 5 once, ahead of level 2.
        record.AddStarLevel(5, 3);
        record.AddStarLevel(2, 1);
        record.OpenedLevel(6);
        EXPECT_TRUE(record.SaveJson());
    });
    EXPECT_EQ(platform::json::parse(Read("SoloRecord.json")),
              platform::json::parse(R"({"_openedLevel": 6, "_starLevels": [{"LevelNo": 5, "StarCount": 3},
                                       {"LevelNo": 2, "StarCount": 1}]})"));
    EXPECT_NE(Read("SoloRecord.json").find("\n    \"_openedLevel\": 6"), std::string::npos) << "indented";
    // A second run creates the container again, so these values have to come from the file.
    phone.run([&] {
        auto& again = LoadDataContainer::Create()->SoloRecord();
        EXPECT_EQ(again.OpenedLevel(), 6);
        EXPECT_EQ(again.GetStarLevel(5), 3);
        EXPECT_EQ(again.StarLevels().size(), 2u);
    });
}

TEST_F(SaveDataTest, DamagedProgressIsSetAsideAndRebuiltNeverACrash)
{
    // The cases cover cut-off JSON, an empty file, wrong top-level types, a wrong member type and
    // raw bytes. The raw bytes need their length of 3, because the string would otherwise end at
    // the leading zero byte.
    const std::vector<std::string> damaged = {
        "{\"_openedLevel\": 4,", "", "[1, 2]", "{\"_openedLevel\": \"four\"}", std::string("\0\xff\x01", 3), "null"};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(testing::PrintToString(text));
        // Without this, the copy set aside in the previous round could make the check below pass.
        std::filesystem::remove(File("SoloRecord.json.bad"));
        Write("SoloRecord.json", text);
        phone.run([&] {
            auto& record = LoadDataContainer::Create()->SoloRecord();
            EXPECT_EQ(record.OpenedLevel(), 1);
            EXPECT_TRUE(record.StarLevels().empty());
        });
        // The damaged text must survive unchanged beside the rebuilt file, so that the player's
        // old data is not lost by starting over.
        EXPECT_EQ(Read("SoloRecord.json.bad"), text);
        EXPECT_EQ(platform::json::parse(Read("SoloRecord.json")),
                  platform::json::parse(R"({"_openedLevel": 1, "_starLevels": []})"));
    }
    EXPECT_TRUE(Logged("set aside as /SoloRecord.json.bad"));
}

TEST_F(SaveDataTest, OutOfRangeProgressValuesAreClampedNotTrusted)
{
    // Level 500 is cut to 100 and 9 stars to 3. Level -2 and the entry with 0 stars are dropped,
    // and the second entry for level 3 does not lower the first, which leaves one entry in all.
    Write("SoloRecord.json", R"({"_openedLevel": 500, "_starLevels": [{"LevelNo": 3, "StarCount": 9},
        {"LevelNo": -2, "StarCount": 1}, {"LevelNo": 3, "StarCount": 1}, {"LevelNo": 7, "StarCount": 0}]})");
    phone.run([&] {
        auto& record = LoadDataContainer::Create()->SoloRecord();
        EXPECT_EQ(record.OpenedLevel(), 100);
        EXPECT_EQ(record.GetStarLevel(3), 3);
        EXPECT_EQ(record.GetStarLevel(7), -1);
        EXPECT_EQ(record.StarLevels().size(), 1u);
    });
}

TEST_F(SaveDataTest, MatchFilesStayInTheRecordFolderAndKeepTheGameAndItsId)
{
    // The opponent's name becomes part of the file name, so it is filled with characters that
    // would open a subfolder or are not allowed in file names on some systems.
    const auto game = testsupport::PlayRandomGame(7, GridState::White, "other-uuid", "a/b\\..:*?\"<>|\n");
    phone.run([&] {
        const std::string first = RecordFileControl::RecordSave(game->RecordData(), "id-1");
        const std::string second = RecordFileControl::RecordSave(game->RecordData(), "id-2");
        EXPECT_NE(first, second);
        for (const auto& name : {first, second}) {
            // Slashes and the other special marks become underscores while dots stay: "a/b" turns
            // into "a_b". Since no separator is left, the file lies directly in the Record folder.
            EXPECT_EQ(name.rfind("a_b_.._______", 0), 0u) << name;
            EXPECT_TRUE(std::filesystem::exists(File("Record/" + name))) << name;
        }
        std::string id;
        // The match id travels in the file beside the game and comes back through the optional
        // pointer; the last call of this test leaves it out.
        const auto back = RecordFileControl::RecordLoad(second, &id);
        ASSERT_TRUE(back);
        EXPECT_EQ(id, "id-2");
        EXPECT_EQ(back->MyColor(), GridState::White);
        EXPECT_EQ(back->RecordData().otherUuid(), "other-uuid");
        EXPECT_EQ(back->RecordData().winnerColor(), game->RecordData().winnerColor());
        EXPECT_EQ(back->RecordData().GetGeneralReversiRecordString(),
                  game->RecordData().GetGeneralReversiRecordString());
        EXPECT_FALSE(RecordFileControl::RecordLoad("gone_1.json"));
    });
    EXPECT_TRUE(Logged("Save Succeeded."));
    EXPECT_TRUE(Logged("File is Nothing."));
}

TEST_F(SaveDataTest, AMatchFileNameIsFoundWhileOneIsFreeAndTheSaveFailsWhenNoneIs)
{
    std::filesystem::create_directories(File("Record"));
    // Takes every number from 0 to 9999 but one, so the first save can only end at Bot_4321.json.
    // That save uses up the last name, and the next one must give up with an empty name.
    for (int n = 0; n < 10000; ++n)
        if (n != 4321) std::ofstream(File("Record/Bot_" + std::to_string(n) + ".json")) << "{}";
    const auto game = testsupport::PlayRandomGame(9, GridState::Black, "BotUuid", "Bot");
    phone.run([&] {
        EXPECT_EQ(RecordFileControl::RecordSave(game->RecordData(), "id"), "Bot_4321.json");
        EXPECT_EQ(RecordFileControl::RecordSave(game->RecordData(), "id"), "") << "every name taken: no endless draw";
    });
    EXPECT_TRUE(Logged("every match file name for Bot is taken"));
}

TEST_F(SaveDataTest, BufferEntriesAreAppendedInOrderAndMalformedOnesDropped)
{
    phone.run([&] {
        const auto game = testsupport::PlayRandomGame(3, GridState::Black, "BotUuid", "Bot");
        // Stack saves the match file as well as the list entry, and returns the file name that the
        // entry refers to.
        const std::string a = StillSendData::Stack(game->RecordData(), "BotUuid", "g1");
        const std::string b = StillSendData::Stack(game->RecordData(), "BotUuid", "g2");
        const auto buffer = StillSendData::ReadBuffer();
        ASSERT_EQ(buffer.logData.size(), 2u);
        EXPECT_EQ(buffer.logData[0].fileName, a);
        EXPECT_EQ(buffer.logData[1].fileName, b);
        EXPECT_EQ(buffer.logData[0].uuid, "BotUuid");
        EXPECT_FALSE(StillSendData::SaveStillSendRecord("", "x"));

        // Five entries of which one may stay: a bare number, an entry without a file name, a path
        // leading out of the record folder, the real file, and the same file again.
        Prefs().setString(PrefsKey::StillSendRecordsKey,
                          R"({"logData":[7,{"uuid":"u"},{"uuid":"u","fileName":"../../etc/passwd"},)"
                          R"({"uuid":"u","fileName":")" +
                              a + R"("},{"uuid":"u","fileName":")" + a + R"("}]})");
        const auto cleaned = StillSendData::ReadBuffer();
        ASSERT_EQ(cleaned.logData.size(), 1u);
        EXPECT_EQ(cleaned.logData[0].fileName, a);
        EXPECT_EQ(StillSendData::ReadBuffer().logData.size(), 1u) << "the cleaned list is stored";
    });
}

TEST_F(SaveDataTest, AnUnreadableBufferIsRebuiltFromTheMatchFiles)
{
    phone.run([&] {
        const auto game = testsupport::PlayRandomGame(4, GridState::Black, "BotUuid", "Bot");
        const std::string a = StillSendData::Stack(game->RecordData(), "BotUuid", "g1");
        // Only the list is damaged; the match file saved above is still there, and both the name
        // and the opponent's id have to be recovered from it.
        Prefs().setString(PrefsKey::StillSendRecordsKey, "{\"logData\": [");
        const auto buffer = StillSendData::ReadBuffer();
        ASSERT_EQ(buffer.logData.size(), 1u);
        EXPECT_EQ(buffer.logData[0].fileName, a);
        EXPECT_EQ(buffer.logData[0].uuid, "BotUuid");
    });
    EXPECT_TRUE(Logged("rebuilt from 1 match files"));
}

TEST_F(SaveDataTest, PlayerDataKeepsTheFetchedProfile)
{
    phone.run([&] {
        // The last profile value, the avatar 3, is not part of the stored JSON, which is why it
        // reads as -1 after loading.
        SaveData::PlayerRecordSaveData::SaveMyStatus(
            UserData("me", "わたし", std::make_shared<UserData::Profile>(12, 9, 1, 1523.5f, 3)));
        EXPECT_EQ(Prefs().getString(PrefsKey::PlayerDataKey, ""), R"({"win":12,"lose":9,"even":1,"rate":1523.5})");
        EXPECT_EQ(Prefs().getString(PrefsKey::NameKey, ""), "わたし");
        const auto loaded = SaveData::PlayerRecordSaveData::Load();
        ASSERT_TRUE(loaded);
        // The stored data holds only the results and the rating, so the id and the name have to be
        // supplied by the caller.
        const UserData user = loaded->ConvertToUserData("me", "わたし");
        EXPECT_EQ(user.UserProfile()->Win(), 12);
        EXPECT_EQ(user.UserProfile()->AvatarId(), -1);
        // Damaged profile data counts as no profile: Load gives an empty result and does not
        // throw.
        Prefs().setString(PrefsKey::PlayerDataKey, "{oops");
        EXPECT_FALSE(SaveData::PlayerRecordSaveData::Load());
    });
}

}  // namespace
