// The first start killed (SIGKILL) at each of its steps, then started again: the phone
// ends with one working account, never none, and the server holds no second one made
// by the restart.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "StartupFixture.hpp"
#include "foundation/PrefsKey.hpp"

// For each kill point the test starts a child process on fresh folders, polls the server until the
// named request has been seen, kills the child and starts a second one on the same folders. That
// one has to end with exit code 0 within its limit. A Phone on the same data folder then shows
// which account was kept, and this is compared with the server's accounts. The server is shared by
// the rounds, so each begins with a reset.
extern char** environ;

namespace screentest {
namespace {

class KillTest : public StartupFixture {
protected:
    // Returns while the child is still running, so that the test can watch the server and choose
    // the moment of the kill. The caller has to collect the child with WaitChild, after a kill as
    // well, or it stays behind as a zombie.
    pid_t SpawnChild(const std::filesystem::path& dataDir, const std::filesystem::path& stateDir)
    {
        std::vector<std::string> args{STARTUP_CHILD_EXECUTABLE, dataDir.string(), stateDir.string(),
                                      Server().Address()};
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{std::string("OSTREL_REST_API_KEY=") + nettest::ApiKey};
        // Settings of the surrounding shell are left out, so the key above is the one OSTREL_
        // variable the child gets.
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string_view(*e).rfind("OSTREL_", 0) != 0) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& entry : env) envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, STARTUP_CHILD_EXECUTABLE, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        return pid;
    }
    // The child's exit code, or none when it had to be killed after the limit.
    static std::optional<int> WaitChild(pid_t pid, std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        // With WNOHANG waitpid returns 0 as long as the child runs; the loop asks again every 10
        // ms.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // SIGKILL cannot be caught, so this blocking wait ends soon and collects the
                // child.
                waitpid(pid, &status, 0);
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A death by signal gives none as well, so comparing the result with 0 accepts just a
        // normal exit with code 0.
        return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
    }
    bool ServerSaw(const std::string& action) { return CallCount(action) > 0; }
};

TEST_F(KillTest, AKillAtAnyStepOfTheFirstStartLeavesExactlyOneAccount)
{
    struct KillPoint {
        const char* answered;  // killed once the server has answered this...
        const char* inFlight;  // ...or while this next request is held by the server
    };
    // The points follow the order of the sign-up requests. Each is tried right after its answer
    // and, except for the last, with the following request under way.
    for (const KillPoint& point :
         {KillPoint{"users/register", nullptr}, KillPoint{"users/register", "users/change_avatar"},
          KillPoint{"users/change_avatar", nullptr}, KillPoint{"users/change_avatar", "users/correct_password"},
          KillPoint{"users/correct_password", nullptr}, KillPoint{"users/correct_password", "users/login"},
          KillPoint{"users/login", nullptr}}) {
        const std::string where =
            std::string(point.answered) + (point.inFlight ? std::string(" > ") + point.inFlight : "");
        Server().Reset();
        testsupport::TempFolder dataDir{"kill-data"};
        testsupport::TempFolder stateDir{"kill-state"};
        // Set before the child starts, or the request could pass before the delay is in place.
        if (point.inFlight != nullptr) Server().Inject(point.inFlight, "delay", 1, 3000);

        const pid_t first = SpawnChild(dataDir.path(), stateDir.path());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The short poll keeps the kill close to the request; the deadline ends the wait when the
        // child does not get that far.
        while (!ServerSaw(point.answered) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(ServerSaw(point.answered)) << where;
        // Gives the child time to take in the answer and send the next request, which the server
        // is holding.
        if (point.inFlight != nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kill(first, SIGKILL);
        // The first process must be gone before the second opens the same folders.
        WaitChild(first, std::chrono::seconds(5));
        // A delay the first child did not use up would otherwise slow the restart.
        Server().Hook("clear_faults");

        const pid_t second = SpawnChild(dataDir.path(), stateDir.path());
        EXPECT_EQ(WaitChild(second, std::chrono::seconds(40)), 0)
            << where << ": the restart reached the title and logged in";

        Phone after(dataDir.path(), Server().Address(), nettest::ApiKey);
        const std::string uuid = after.prefs().getString(PrefsKey::UuidKey, "");
        ASSERT_FALSE(uuid.empty()) << where;
        bool known = false;
        for (const auto& account : Server().Accounts()) known = known || account["uuid"] == uuid;
        EXPECT_TRUE(known) << where;
        // The one window left: a kill between the server's sign-up and the phone storing
        // its answer leaves an account nobody holds; the restart then makes the phone's one.
        EXPECT_LE(PlayerAccountCount(), std::string(point.answered) == "users/register" && !point.inFlight ? 2 : 1)
            << where;
        std::vector<std::string> credentials{nettest::ApiKey};
        for (const char* key : {PrefsKey::TokenKey, PrefsKey::RecoveryPasswordKey}) {
            const std::string value = after.prefs().getString(key, "");
            EXPECT_FALSE(value.empty()) << where << " " << key;
            credentials.push_back(value);
        }
        ExpectNoSecretIn(dataDir.path(), credentials);
        ExpectNoSecretIn(stateDir.path(), credentials);
    }
}

}  // namespace
}  // namespace screentest
