/*
 * Checks how settings are put together from defaults, a config file, environment variables and
 * command-line arguments, in rising order of priority. The fixture feeds the loader a temporary
 * home and a map in place of the real environment, so the result does not depend on the machine.
 * Each load() starts afresh from these, while files written by an earlier load in the same test
 * stay on disk. Bad values come back as a list of problems beside usable settings.
 */
#include "platform/settings/SettingsLoader.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <map>

using platform::LoadedSettings;
using platform::SettingsLoader;
using platform::SettingsSources;

namespace fs = std::filesystem;

namespace {

// Tests change env or write a config file first and then call load(); a change made afterwards
// affects the next load only.
class SettingsLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { env["HOME"] = _home.string(); }

    LoadedSettings load(std::vector<std::string> arguments = {})
    {
        SettingsSources sources;
        sources.arguments = std::move(arguments);
        // An unset name gives no value, while a name set to an empty string gives an empty one.
        // The loader needs the difference: an empty OSTREL_REST_API_KEY is reported, a missing one
        // is not.
        sources.environment = [this](const std::string& name) -> std::optional<std::string> {
            auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        return SettingsLoader::load(sources);
    }

    void writeConfig(const std::string& text)
    {
        fs::create_directories(_home / ".config/ostrel");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // load() reads it.
        std::ofstream(_home / ".config/ostrel/ostrel.conf") << text;
    }

    // Must be declared before _home, which is initialised from it.
    const testsupport::TempFolder _folder{"settings"};
    const fs::path _home = _folder.path();
    std::map<std::string, std::string> env;
};

TEST_F(SettingsLoaderTest, DefaultsUseXdgFoldersAndTheLocalServer)
{
    const LoadedSettings loaded = load();
    EXPECT_TRUE(loaded.problems.empty());
    EXPECT_EQ(loaded.settings.dataDir, _home / ".local/share/ostrel");
    EXPECT_EQ(loaded.settings.stateDir, _home / ".local/state/ostrel");
    EXPECT_EQ(loaded.settings.configDir, _home / ".config/ostrel");
    // Only the beginning is compared, leaving the port open.
    EXPECT_EQ(loaded.settings.restBaseUrl.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(loaded.settings.maintenanceStateUrl().rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_NE(loaded.settings.maintenanceStateUrl().find("/games/ostrel/MaintenanceState.json"), std::string::npos);

    // The XDG rules require absolute paths, so this one is passed over and the data folder keeps
    // its default. The absolute state folder below is used, with the program's name added.
    env["XDG_DATA_HOME"] = "relative/ignored";
    env["XDG_STATE_HOME"] = (_home / "state").string();
    const LoadedSettings xdg = load();
    EXPECT_EQ(xdg.settings.dataDir, _home / ".local/share/ostrel");
    EXPECT_EQ(xdg.settings.stateDir, _home / "state/ostrel");
}

TEST_F(SettingsLoaderTest, LocalApiKeyIsRandomPrivateAndStable)
{
    const std::string key = load().settings.apiKey;
    // One check for the length and one for the alphabet: 32 characters, all digits or ASCII
    // letters.
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
              std::string::npos);

    struct stat info {};
    ASSERT_EQ(::stat((_home / ".config/ostrel/local-api-key").c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: readable and writable by the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The first load wrote the key file, and this one has to read it back instead of making a new
    // key.
    EXPECT_EQ(load().settings.apiKey, key);

    // Another install gets another key.
    env["HOME"] = (_home / "other").string();
    EXPECT_NE(load().settings.apiKey, key);
}

// The port shows the whole chain: 3 in the file, 30 in the environment, 300 on the command line,
// and 300 is what remains. The REST address is set in the file alone and so survives from there.
TEST_F(SettingsLoaderTest, LaterSourcesWin)
{
    writeConfig(
        "# local test server\n"
        "rest.base_url = http://127.0.0.1:1/v1/\n"
        "storage.base_url = http://127.0.0.1:2\n"
        "room.port = 3\n"
        "rest.api_key = fromconfig\n");
    env["OSTREL_STORAGE_BASE_URL"] = "http://127.0.0.1:20";
    env["OSTREL_ROOM_PORT"] = "30";
    env["OSTREL_ROOM_SEND_RATE"] = "20";
    env["OSTREL_DATA_DIR"] = (_home / "env-data").string();

    // Uses both spellings of an option, the value as the next argument and after an equals sign.
    // The word that belongs to no option is handed back.
    const LoadedSettings loaded = load({"--room-port", "300", "--data-dir=" + (_home / "arg-data").string(), "play"});
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
    EXPECT_EQ(loaded.settings.restBaseUrl, "http://127.0.0.1:1/v1/");
    EXPECT_EQ(loaded.settings.storageBaseUrl, "http://127.0.0.1:20");
    EXPECT_EQ(loaded.settings.roomPort, 300);
    EXPECT_EQ(loaded.settings.roomSendRate, 20);
    EXPECT_EQ(loaded.settings.dataDir, _home / "arg-data");
    EXPECT_EQ(loaded.settings.apiKey, "fromconfig");
    EXPECT_EQ(loaded.remainingArguments, std::vector<std::string>{"play"});
    // With a key supplied by the config file, no local one is generated or written.
    EXPECT_FALSE(fs::exists(_home / ".config/ostrel/local-api-key"));
}

TEST_F(SettingsLoaderTest, BadValuesAreReportedAndIgnored)
{
    writeConfig(
        "rest.base_url = ftp://example.org/\n"
        "no equals sign here\n"
        "colour = blue\n"
        "room.port = 70000\n"
        "room.send_rate = 0\n");
    env["OSTREL_REST_API_KEY"] = "";
    // The last option has nothing after it and so lacks its value.
    const LoadedSettings loaded = load({"--store-url", "not a url", "--rest-api-key", "hunter2", "--state-dir"});

    // The order matters, since problems are compared index by index: first the malformed command
    // line, then the config file from top to bottom, the environment, and last the values given as
    // options.
    const std::vector<std::string> expectedFragments = {
        "option --state-dir needs a value",
        "rest.base_url (\"ftp://example.org/\") must start with http:// or https://",
        "ostrel.conf:2: expected \"key = value\"",
        "unknown key \"colour\"",
        "room.port (\"70000\") must be a port from 1 to 65535",
        "room.send_rate (\"0\") must be a whole number of sends a second from 1 to 60",
        "OSTREL_REST_API_KEY: rest.api_key is empty",
        "--store-url: store.url (\"not a url\") must start with",
    };
    // Stops on a different count, so the loop cannot index past the end and an additional problem
    // is not overlooked.
    ASSERT_EQ(loaded.problems.size(), expectedFragments.size());
    for (std::size_t i = 0; i < expectedFragments.size(); ++i)
        EXPECT_NE(loaded.problems[i].find(expectedFragments[i]), std::string::npos) << loaded.problems[i];

    // A refused value leaves the default in place; port 70000, for example, is neither kept nor
    // clamped.
    const platform::Settings defaults;
    EXPECT_EQ(loaded.settings.restBaseUrl, defaults.restBaseUrl);
    EXPECT_EQ(loaded.settings.roomPort, defaults.roomPort);
    EXPECT_EQ(loaded.settings.storeUrl, defaults.storeUrl);
    // A secret is not taken from the command line; it is left for the caller to refuse.
    EXPECT_EQ(loaded.remainingArguments, (std::vector<std::string>{"--rest-api-key", "hunter2"}));
}

TEST_F(SettingsLoaderTest, SecretsStayOutOfProblemsAndDescriptions)
{
    env["OSTREL_REST_API_KEY"] = "s3cr3t value";
    // The empty value provokes a problem about this very key, so there is a message to search for
    // the secret. The environment still supplies the key, space included.
    writeConfig("rest.api_key =\n");
    const LoadedSettings loaded = load();
    EXPECT_EQ(loaded.settings.apiKey, "s3cr3t value");
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.problems[0].find("s3cr3t"), std::string::npos);

    const std::string description = loaded.settings.describe();
    EXPECT_EQ(description.find("s3cr3t"), std::string::npos);
    // The description says that a key is set without showing it, while harmless values such as the
    // address appear in full.
    EXPECT_NE(description.find("rest.api_key = (set)"), std::string::npos);
    EXPECT_NE(description.find("rest.base_url = http://127.0.0.1:"), std::string::npos);
}

TEST_F(SettingsLoaderTest, ConfigFolderCanBeMoved)
{
    const fs::path elsewhere = _home / "conf";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "ostrel.conf") << "backend.title_id = T1\n";
    // The folder has to be known before the config file can be read, so the loader takes it from
    // the arguments or the environment ahead of everything in that file.
    EXPECT_EQ(load({"--config-dir", elsewhere.string()}).settings.backendTitleId, "T1");
    env["OSTREL_CONFIG_DIR"] = elsewhere.string();
    EXPECT_EQ(load().settings.backendTitleId, "T1");
    // No key was configured, so one was generated, and it goes to the moved folder.
    EXPECT_TRUE(fs::exists(elsewhere / "local-api-key"));
}

}  // namespace
