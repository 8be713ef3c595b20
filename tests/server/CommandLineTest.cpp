/*
 * Runs the server executable as a child process and checks its help, exit codes, key sources and
 * saved results after a kill. ServerProcess spawns it with pipes on its output; the first line it
 * prints gives the address, from which PortOf() takes the port for a TestClient. Output() and
 * Errors() read to the end of the stream, so they suit runs that exit by themselves. Wait()
 * collects the exit status, and the destructor kills a child that has not been waited for.
 */
#include "ServerTestSupport.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace servertest {
namespace {

// ostrel-server run as its own process, its standard output and error read through pipes.
class ServerProcess {
public:
    ServerProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {})
    {
        int out[2], err[2];
        // O_CLOEXEC keeps these descriptors out of spawned children. The copies made on 1 and 2
        // below do not inherit the flag, so the child can still write.
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);

        std::vector<std::string> args = {OSTREL_SERVER_EXECUTABLE};
        args.insert(args.end(), arguments.begin(), arguments.end());
        // The pointers lead into the strings of args, which therefore must not change or go away
        // before the spawn. The list ends with a null pointer, as posix_spawn requires.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);

        std::vector<std::string> env;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            // A key set in the environment of the test run must not reach the child; the usage
            // case without a key would then find one.
            if (std::string_view(*entry).starts_with("OSTREL_API_KEY=")) continue;
            env.emplace_back(*entry);
        }
        env.insert(env.end(), environment.begin(), environment.end());
        std::vector<char*> envp;
        for (std::string& entry : env) envp.push_back(entry.data());
        envp.push_back(nullptr);

        // posix_spawn returns its error code. It is checked only after the clean-up, so that the
        // clean-up happens on both outcomes.
        const int rc = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its write ends; while it held them, a read would never see the end
        // of the stream and Output() would hang.
        close(out[1]);
        close(err[1]);
        _out = out[0];
        _err = err[0];
        if (rc != 0) throw std::runtime_error("posix_spawn failed");
    }

    ~ServerProcess()
    {
        // Wait() sets _pid to -1, and kill() with -1 addresses every process the user may signal,
        // so a collected child must be skipped.
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            Wait();
        }
        close(_out);
        close(_err);
    }

    // The first line of standard output, or "" when none came within the time.
    std::string FirstLine()
    {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd fd{_out, POLLIN, 0};
            // Waits at most 100 ms at a time, so the deadline is looked at again even when the
            // child stays silent.
            if (poll(&fd, 1, 100) <= 0) continue;
            char c = 0;
            // Reads single bytes so that nothing after the newline is taken from a later Output().
            // At the end of the stream an unfinished line is dropped.
            if (read(_out, &c, 1) != 1) break;
            if (c == '\n') return line;
            line.push_back(c);
        }
        return {};
    }

    // Call this before Wait(): a child that fills the pipe blocks until someone reads, and waiting
    // for its exit first would then never end.
    std::string Output() { return ReadAll(_out); }
    std::string Errors() { return ReadAll(_err); }

    void Signal(int signal) { kill(_pid, signal); }

    // The exit code, or -signal when a signal ended it.
    int Wait()
    {
        int status = 0;
        waitpid(_pid, &status, 0);
        // The system may reuse the number once the child is collected, so it is forgotten here.
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    static std::string ReadAll(int fd)
    {
        std::string text;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

    pid_t _pid = -1;
    int _out = -1;
    int _err = -1;
};

// An address ending in :8080 gives 8080. Other text, including the empty line of a child that
// printed nothing, gives 0, which the callers' ASSERT_GT turns into a failure.
int PortOf(const std::string& address)
{
    const std::string prefix = "http://127.0.0.1:";
    if (!address.starts_with(prefix)) return 0;
    return std::stoi(address.substr(prefix.size()));
}

class CommandLine : public ::testing::Test {
protected:
    // Port 0 lets the system choose a free port, so runs do not collide; the tests learn the
    // number from the first line.
    std::vector<std::string> Base() const
    {
        return {"--port", "0", "--data-dir", (_dir.path() / "data").string(), "--test-hooks"};
    }

    // The key is followed by a newline, as an editor would leave it, and the server has to accept
    // the file in that form.
    void WriteKeyFile(const std::filesystem::path& file, std::filesystem::perms perms) const
    {
        std::ofstream(file) << ApiKey << "\n";
        std::filesystem::permissions(file, perms);
    }

    testsupport::TempFolder _dir{"server-test"};
};

TEST_F(CommandLine, HelpAndVersion)
{
    ServerProcess help({"--help"});
    const std::string text = help.Output();
    EXPECT_EQ(help.Wait(), 0);
    for (const char* option :
         {"--host", "--port", "--data-dir", "--api-key", "--api-key-file", "--test-hooks", "OSTREL_API_KEY"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
    // The key on the command line is readable by anyone who lists processes; the help says so.
    EXPECT_NE(text.find("process list"), std::string::npos);
    ServerProcess version({"--version"});
    EXPECT_EQ(version.Output(), "ostrel-server 1.11.0\n");
    EXPECT_EQ(version.Wait(), 0);
}

TEST_F(CommandLine, UsageErrorsExitWith2)
{
    // This file can be read by group and others, and that alone makes the server refuse it.
    const std::filesystem::path openKey = _dir.path() / "open.key";
    WriteKeyFile(openKey,
                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                     std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    // Acceptable by itself; it serves the case that names two key options at once.
    const std::filesystem::path goodKey = _dir.path() / "good.key";
    WriteKeyFile(goodKey, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string data = (_dir.path() / "data").string();
    // Each case breaks one rule. Port 70000 is above the highest port, 65535, and the last case
    // asks for test hooks on a host that is not loopback.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--port", "x", "--api-key", ApiKey, "--data-dir", data},
        {"--port", "70000", "--api-key", ApiKey, "--data-dir", data},
        {"--data-dir", data},
        {"--api-key", "short", "--data-dir", data},
        {"--api-key", std::string(ApiKey) + "!", "--data-dir", data},
        {"--api-key-file", openKey.string(), "--data-dir", data},
        {"--api-key-file", (_dir.path() / "missing.key").string(), "--data-dir", data},
        {"--api-key", ApiKey, "--api-key-file", goodKey.string(), "--data-dir", data},
        {"--api-key", ApiKey, "--host", "0.0.0.0", "--test-hooks", "--data-dir", data},
    };
    for (const auto& arguments : cases) {
        ServerProcess process(arguments);
        const std::string errors = process.Errors();
        EXPECT_EQ(process.Wait(), 2) << arguments[0] << " " << (arguments.size() > 1 ? arguments[1] : "");
        EXPECT_FALSE(errors.empty());
        // The message must not repeat the key, not even in the cases that pass it on the command
        // line.
        EXPECT_EQ(errors.find(ApiKey), std::string::npos);
    }
}

TEST_F(CommandLine, ServesWithTheKeyFromTheEnvironmentAndStopsOnSigterm)
{
    ServerProcess process(Base(), {std::string("OSTREL_API_KEY=") + ApiKey});
    const int port = PortOf(process.FirstLine());
    ASSERT_GT(port, 0);
    {
        // The client lives in its own block so that it is gone before the server is asked to stop.
        TestClient client(port);
        EXPECT_TRUE(client.Post("/test/state", {}).Succeeded());
        EXPECT_EQ(client.Get("/games/ostrel/MaintenanceState.json").status, 200);
    }
    process.Signal(SIGTERM);
    // An exit code of 0 shows that the server handled the signal; had SIGTERM simply ended it,
    // Wait() would return -15.
    EXPECT_EQ(process.Wait(), 0);
}

TEST_F(CommandLine, ServesWithTheKeyFromAPrivateFile)
{
    const std::filesystem::path keyFile = _dir.path() / "api.key";
    WriteKeyFile(keyFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::vector<std::string> arguments = Base();
    arguments.insert(arguments.end(), {"--api-key-file", keyFile.string()});
    // The environment holds a different key, so the request below succeeds only if the file takes
    // precedence. Two key options, by contrast, are a usage error.
    ServerProcess process(arguments, {"OSTREL_API_KEY=SomeOtherKey0123456789abcdefghij"});
    const int port = PortOf(process.FirstLine());
    ASSERT_GT(port, 0);
    TestClient client(port);
    EXPECT_TRUE(client.Post("/test/state", {}).Succeeded());
}

TEST_F(CommandLine, AKilledServerKeepsEverySavedResult)
{
    std::vector<std::string> arguments = Base();
    // Twenty games between the same two players within a second: the per-pair cap is lifted.
    arguments.insert(arguments.end(), {"--api-key", ApiKey, "--results-per-pair-per-minute", "0"});
    // Declared outside the block because the uuid and token are needed again after the restart.
    Player player;
    {
        ServerProcess process(arguments);
        const int port = PortOf(process.FirstLine());
        ASSERT_GT(port, 0);
        TestClient client(port);
        const Reply registered = client.Post(
            "/v1/users/register", {{"name", "bob"}, {"os_name", "Android"}, {"gender", "2"}, {"pass", "abcd1234"}}, "");
        ASSERT_TRUE(registered.Succeeded());
        player.uuid = registered.json["uuid"];
        player.token = registered.json["token"];
        for (int i = 0; i < 20; ++i) {
            // Each result is acknowledged before the next is sent, so by the time of the kill the
            // server has confirmed all 20.
            ASSERT_TRUE(client
                            .Post("/v1/result/save",
                                  {{"black", player.uuid}, {"white", "BotUuid"}, {"record", "f5"}, {"result", "1"}},
                                  player.token)
                            .Succeeded());
        }
        // SIGKILL cannot be caught, so no shutdown code gets the chance to write anything out.
        process.Signal(SIGKILL);
        EXPECT_EQ(process.Wait(), -SIGKILL);
    }
    // The same arguments mean the same data folder, but the port may differ and is read again.
    ServerProcess restarted(arguments);
    const int port = PortOf(restarted.FirstLine());
    ASSERT_GT(port, 0);
    TestClient client(port);
    // The token from before the kill is used, so the account must have survived along with its
    // games.
    const Reply count = client.Post("/v1/record/count", {{"uuid", player.uuid}}, player.token);
    ASSERT_TRUE(count.Succeeded()) << count.body;
    EXPECT_EQ(count.json["record_count"], 20);
}

}  // namespace
}  // namespace servertest
