// The start-up chain in the app itself, through `ostrel --driver` against the local
// server: a first start registers through the wizard and reaches the title, a second
// start goes straight to the title, and nothing the phone keeps or writes holds the api
// key or a credential in the clear.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "StartupFixture.hpp"
#include "foundation/PrefsKey.hpp"

// Drive writes a command script to a file, spawns the app with its three standard streams tied to
// files, waits for it to end and parses what it answered. The two starts share the data and state
// folders, so the second finds what the first saved. A Phone opened on the same data folder then
// reads back the stored credentials, and their clear text is searched for in both folders and in
// the second start's answers.
extern char** environ;

namespace screentest {
namespace {

class DriverStartTest : public StartupFixture {
protected:
    // Runs the app's driver on the commands; its answers, one JSON value a line.
    std::vector<nlohmann::json> Drive(const std::string& commands)
    {
        const auto input = state.path() / "commands.txt";
        const auto output = state.path() / "answers.txt";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before the child opens it. The commands must end in a newline, or quit would join the
        // last of them.
        std::ofstream(input) << commands << "quit\n";
        std::vector<std::string> args{OSTREL_APP_EXECUTABLE,          "--driver",        "--data-dir",
                                      (data.path() / "app").string(), "--rest-base-url", Server().RestBaseUrl(),
                                      "--storage-base-url",           Server().Address()};
        // These pointers reach into the strings of args, which must stay unchanged until the
        // spawn; the null pointer ends the array.
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{std::string("OSTREL_REST_API_KEY=") + nettest::ApiKey,
                                     "XDG_CONFIG_HOME=" + (state.path() / "config").string(),
                                     "OSTREL_STATE_DIR=" + (state.path() / "app").string(), "SDL_AUDIODRIVER=dummy"};
        // The rest of the environment is passed on, but variables from the surrounding shell must
        // not compete with the values set above: PATH=... is kept, OSTREL_STATE_DIR=... is
        // dropped.
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string_view entry(*e);
            if (entry.rfind("OSTREL_", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0) env.emplace_back(entry);
        }
        std::vector<char*> envp;
        for (auto& entry : env) envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
        // O_TRUNC empties the file, so a second call does not read the answers of the first.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Its log lines, kept with the state folder that the secret search reads.
        const auto log = state.path() / "app" / "stderr.log";
        // Opening the log creates the file but not its folder. O_APPEND then keeps the lines of
        // both starts for the search.
        std::filesystem::create_directories(log.parent_path());
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, OSTREL_APP_EXECUTABLE, &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        waitpid(pid, &status, 0);
        // The exit status has a meaning only after a normal exit, so a crash by signal fails here
        // too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::vector<nlohmann::json> answers;
        std::ifstream in(output);
        for (std::string line; std::getline(in, line);) answers.push_back(nlohmann::json::parse(line, nullptr, false));
        return answers;
    }
    static void ExpectAllOk(const std::vector<nlohmann::json>& answers)
    {
        for (const auto& answer : answers) EXPECT_TRUE(answer.value("ok", false)) << answer.dump();
    }
};

TEST_F(DriverStartTest, AFirstStartRegistersAndALaterStartGoesStraightToTheTitle)
{
    auto answers = Drive(
        "wait scene Register\n"
        "frames 10\n"
        "type Wizard/Name/Field いろは\n"
        "tap Wizard/Name/Submit\nframes 10\n"
        "tap Wizard/Gender/Female\nframes 5\n"
        "tap Wizard/Gender/Submit\nframes 10\n"
        "tap Wizard/Avatar/Grid/Row2/Avatar9\nframes 5\n"
        "tap Wizard/Avatar/Submit\nframes 10\n"
        "tap Wizard/Check/Ask/Submit\n"
        "wait text 登録が完了しました\n"
        "tap Wizard/Check/Done/GameStart\n"
        "wait scene Top\nframes 60\n");
    // Over an empty list the loop in ExpectAllOk would pass without checking anything.
    ASSERT_FALSE(answers.empty());
    ExpectAllOk(answers);
    EXPECT_EQ(PlayerAccountCount(), 1);
    const auto accounts = Server().Accounts();
    for (const auto& account : accounts)
        if (account["uuid"] != "BotUuid") {
            // The script tapped Avatar9, counted from 0; the server counts from 1.
            EXPECT_EQ(account["avatar"], 10);
        }

    answers = Drive("wait scene Top\nframes 30\nstate\n");
    ExpectAllOk(answers);
    ASSERT_GE(answers.size(), 3u);
    // Answers come in command order: 0 is the wait, 1 the frames, 2 the state.
    EXPECT_EQ(answers[2].value("scene", ""), "Top");
    EXPECT_EQ(PlayerAccountCount(), 1);

    // What the app keeps: the credentials only in the sealed form.
    Phone reader(data.path() / "app", Server().Address(), nettest::ApiKey);
    std::vector<std::string> credentials{nettest::ApiKey};
    for (const char* key : {PrefsKey::TokenKey, PrefsKey::RecoveryPasswordKey}) {
        const std::string value = reader.prefs().getString(key, "");
        // An empty value must stop the test here, since find("") matches at position 0 of every
        // string.
        ASSERT_FALSE(value.empty()) << key;
        credentials.push_back(value);
    }
    ExpectNoSecretIn(data.path() / "app", credentials);
    ExpectNoSecretIn(state.path() / "app", credentials);
    std::ifstream log(state.path() / "app" / "stderr.log");
    std::stringstream logText;
    logText << log.rdbuf();
    EXPECT_NE(logText.str().find("New Token Saved."), std::string::npos) << "the log was read";
    for (const auto& answer : answers)
        for (const auto& secret : credentials) EXPECT_EQ(answer.dump().find(secret), std::string::npos);
}

}  // namespace
}  // namespace screentest
