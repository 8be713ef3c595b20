/*
 * Checks what the server leaves on disk: data that survives a restart, file permissions, the bot
 * account and the absence of readable secrets. The tests act through the HTTP client, then restart
 * or stop the server and compare its state or look at the files directly. The state to compare is
 * taken after the last change and before the restart.
 */
#include "ServerTestSupport.hpp"

#include <fstream>
#include <iterator>

namespace servertest {
namespace {

using Persistence = ServerTest;

TEST_F(Persistence, AccountsTokensAndGamesSurviveARestart)
{
    const Player player = Register("bob");
    SaveResult(player, player.uuid, "BotUuid", 1, "f5d6");
    ASSERT_TRUE(
        Client().Post("/v1/users/change_avatar", {{"uuid", player.uuid}, {"avatar", "3"}}, player.token).Succeeded());
    ASSERT_TRUE(Client().Post("/test/maintenance", {{"isMaintenance", "true"}, {"title", "t"}}).Succeeded());
    const auto before = State();

    Restart();

    const auto after = State();
    EXPECT_EQ(after["accounts"], before["accounts"]);
    EXPECT_EQ(after["games"], before["games"]);
    // Uses the token issued before the restart, so its stored form must still match.
    EXPECT_TRUE(Client().Post("/v1/users/login", {{"uuid", player.uuid}}, player.token).Succeeded());
    const Reply records =
        Client().Post("/v1/record/get", {{"uuid", player.uuid}, {"limit", "30"}, {"begin_index", "0"}}, player.token);
    ASSERT_EQ(records.json["records"].size(), 1u);
    EXPECT_EQ(records.json["records"][0]["record_text"], "f5d6");
    EXPECT_TRUE(Client().Post("/v1/users/recovery_token", {{"uuid", player.uuid}, {"pass", player.pass}}).Succeeded());
    EXPECT_EQ(Client().Get("/games/ostrel/MaintenanceState.json").json["isMaintenance"], true);
}

std::filesystem::perms ModeOf(const std::filesystem::path& path)
{
    // The mask also keeps the setuid, setgid and sticky bits, so the comparisons below fail if one
    // of these is set.
    return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

TEST_F(Persistence, TheDatabaseIsTheOwnersAlone)
{
    namespace fs = std::filesystem;
    const fs::path folder = Settings().dataDir;
    const fs::path database = folder / server::OstrelServer::DatabaseFileName;
    Register("modes");
    const auto ownerFile = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(ModeOf(folder), fs::perms::owner_all);
    // The server must still be running here: SQLite normally removes the -wal and -shm files when
    // the last connection closes.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path file = database.string() + suffix;
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(ModeOf(file), ownerFile) << file;
    }

    // An install made before this rule: open folder and files are tightened at start.
    StopServer();
    fs::permissions(folder,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec);
    // The owner's rights stay as they were and only group and others gain access, so the start has
    // just these extra bits to take away.
    fs::permissions(database, ownerFile | fs::perms::group_read | fs::perms::others_read);
    StartServer(Settings());
    EXPECT_EQ(ModeOf(folder), fs::perms::owner_all);
    EXPECT_EQ(ModeOf(database), ownerFile);
}

TEST_F(Persistence, TheBotIsSeededOnce)
{
    // Two more starts on the same data; seeding at each of them would leave more than one account.
    Restart();
    Restart();
    const auto accounts = State()["accounts"];
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0]["uuid"], "BotUuid");
}

TEST_F(Persistence, NoSecretIsStoredInTheClear)
{
    const Player player = Register("bob");
    // Changing the password puts both the old and the new one through storage, and both are
    // searched for below.
    ASSERT_TRUE(Client()
                    .Post("/v1/users/save_password", {{"uuid", player.uuid}, {"pass", "second-pass"}}, player.token)
                    .Succeeded());
    StopServer();
    for (const auto& entry : std::filesystem::directory_iterator(_dir.path() / "data")) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& secret : {player.token, player.pass, std::string("second-pass"), std::string(ApiKey)}) {
            EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path();
        }
    }
}

}  // namespace
}  // namespace servertest
