// ostrel-killtest: plays a scripted sequence of practice games and bot matches
// in a child process against the real local server, kills the child with
// SIGKILL at random moments of its saving and uploading, restarts it from the
// first game it had not acknowledged, and after every restart checks that no
// acknowledged result is lost (it is on the server or in the unsent buffer,
// the practice progress holds every acknowledged game) and that the server
// holds no game twice. Each finished round ends with a clean run that flushes
// the buffer and an exact check. Prints its tally; exit status 1 on any breach.

#include "KillTestChild.hpp"
#include "KillTestScript.hpp"
#include "game/record/ExportRecord.hpp"
#include "platform/json/Json.hpp"
#include "tests/support/TempFolder.hpp"

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

// Handed to posix_spawn so that started programs inherit this process's environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

// The server is started with this key, and the child and the test hooks must present the same one.
constexpr const char* ApiKey = "KillTestApiKey0123456789abcdefgh";

// A started process and the read end of its stdout pipe. It closes and reaps nothing itself;
// whoever holds it must do both.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

// Starts the program at the path args[0] with its stdout on a new pipe and returns the read end.
// Its stderr stays that of this process.
Child Spawn(const std::vector<std::string>& args)
{
    int pipeFds[2];
    // Close-on-exec keeps both raw pipe ends out of the started program. The duplicate made on its
    // stdout does not carry the flag, so that one stays open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // posix_spawn takes pointers to writable characters, so argv points into this copy, which has
    // to live until the call returns. The list must end with a null pointer.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& arg : copy) argv.push_back(arg.data());
    argv.push_back(nullptr);
    Child child;
    const int rc = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write end, or reading would never reach the end of the stream
    // after the child exits.
    close(pipeFds[1]);
    // posix_spawn reports failure through its return value. The read end is closed here because no
    // Child is returned to own it.
    if (rc != 0) {
        close(pipeFds[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }
    child.out = pipeFds[0];
    return child;
}

// Reads whole lines that arrive within `wait`; false at end of stream.
bool ReadLines(int fd, std::string& pending, std::vector<std::string>& lines, std::chrono::milliseconds wait)
{
    pollfd ready{fd, POLLIN, 0};
    // A timeout counts as "still open": the caller gets true and no new lines.
    if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return true;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(n));
    // A partial line waits in pending for the next call. After "READY\nPHA" arrives, lines gains
    // "READY" and pending keeps "PHA".
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        lines.push_back(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    return true;
}

// Owns one server process for the life of the object. The constructor returns once the server has
// printed its address, so requests can follow at once. Copying is barred because two owners would
// signal and reap the same process.
class Server {
public:
    explicit Server(const std::filesystem::path& dataDir)
    {
        // Port 0 lets the system pick a free port, so the real one has to be read from the first
        // line the server prints.
        _child = Spawn({OSTREL_SERVER_EXECUTABLE, "--host", "127.0.0.1", "--port", "0", "--data-dir", dataDir.string(),
                        "--api-key", ApiKey, "--test-hooks", "--results-per-pair-per-minute", "0",
                        "--results-against-player-per-minute", "0", "--registrations-per-source-per-minute", "0",
                        "--registrations-per-minute", "0"});
        std::string pending;
        std::vector<std::string> lines;
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        // Waits up to 20 seconds in steps of 100 ms, and stops sooner if the server closes its
        // output, for example by exiting.
        while (lines.empty() && Clock::now() < deadline)
            if (!ReadLines(_child.out, pending, lines, std::chrono::milliseconds(100))) break;
        if (lines.empty()) throw std::runtime_error("ostrel-server did not start");
        // "ostrel-server: serving http://127.0.0.1:PORT/v1/ ..." or the bare address.
        const std::size_t at = lines[0].find("http://");
        std::string address = lines[0].substr(at);
        address = address.substr(0, address.find_first_of(" /", 7));
        _restBaseUrl = address + "/v1/";
        // The last colon is wanted because the first belongs to the scheme. An address ending in
        // ":8080" gives port 8080.
        const std::size_t colon = address.rfind(':');
        _port = std::stoi(address.substr(colon + 1));
    }
    ~Server()
    {
        // Asks the server to end and waits for it, so that no process is left behind when the
        // object is gone.
        if (_child.pid > 0) {
            kill(_child.pid, SIGTERM);
            waitpid(_child.pid, nullptr, 0);
        }
        close(_child.out);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    const std::string& RestBaseUrl() const { return _restBaseUrl; }

    // Posts a form with the key added and returns the parsed reply. A missing reply or a status
    // other than 200 throws, which ends the whole test with exit status 2.
    Json Hook(const std::string& name, httplib::Params params = {})
    {
        params.emplace("api_key", ApiKey);
        httplib::Client client("127.0.0.1", _port);
        client.set_read_timeout(10, 0);
        const auto reply = client.Post("/test/" + name, params);
        if (!reply || reply->status != 200) throw std::runtime_error("test hook " + name + " failed");
        return Json::parse(reply->body);
    }

private:
    Child _child;
    std::string _restBaseUrl;
    int _port = 0;
};

// Totals over all rounds. Only the list of breaches decides the exit status; the counters are for
// the printout.
struct Tally {
    int runs = 0;
    int kills = 0;
    int rounds = 0;
    int gamesAcked = 0;
    int botGames = 0;
    int practiceGames = 0;
    int faultsArmed = 0;
    int bufferedUploads = 0;
    // Acknowledgements that arrive before a child's first PHASE line, for a game that an earlier
    // child had buffered without reporting it.
    int recoveredAcks = 0;
    std::map<std::string, int> killsByPhase;
    std::vector<std::string> breaches;
};

// What one child reported. The phase starts as "startup" and changes with each PHASE line, so at a
// kill it names the step the child had last announced.
struct RunOutcome {
    bool killed = false;
    bool done = false;
    std::string phase = "startup";
    std::vector<int> acks;
    int buffered = 0;
    // Stays empty unless a FLUSHED line came, which keeps "never flushed" apart from "0 left".
    std::optional<int> flushedLeft;
};

// One server serves all rounds, while each round gets its own phone folder, script and account.
// _acked ties the parts together: it says where the next child starts and how much the checks may
// demand.
class KillTest {
public:
    KillTest(std::string self, unsigned seed, int games, int maxDelayMs)
        : _self(std::move(self)), _random(seed), _games(games), _maxDelayMs(maxDelayMs), _server(_serverData.path())
    {}

    // Runs children until enough of them were killed; a child that finishes first does not count
    // towards the target. When a round's games are all acknowledged it is closed and a new one
    // begins. The last round may stop midway, and its clean run then plays the remaining games.
    int Run(int kills)
    {
        NewRound();
        while (_tally.kills < kills) {
            if (_acked >= _script->Count()) {
                FinishRound();
                NewRound();
                continue;
            }
            // About every third run arms 1 to 3 server errors on saving a result, which drives
            // games into the unsent buffer.
            if (_random() % 3 == 0) {
                _server.Hook(
                    "inject",
                    {{"action", "result/save"}, {"fault", "500"}, {"times", std::to_string(1 + _random() % 3)}});
                ++_tally.faultsArmed;
            }
            // The delay is 0 to _maxDelayMs inclusive and starts at the child's READY line, not at
            // its launch.
            const RunOutcome outcome = RunChild(std::chrono::milliseconds(_random() % (_maxDelayMs + 1)), false);
            if (outcome.killed) {
                ++_tally.kills;
                ++_tally.killsByPhase[outcome.phase];
            }
            Check(false);
        }
        FinishRound();
        Print();
        return _tally.breaches.empty() ? 0 : 1;
    }

private:
    // Resets what belongs to a round. The account id must be emptied too: until the new child
    // reports its own, Check has nothing to compare and returns.
    void NewRound()
    {
        ++_tally.rounds;
        _phoneData.emplace("killtest-phone");
        _scriptSeed = static_cast<unsigned>(_random());
        _script.emplace(_scriptSeed, _games);
        _acked = 0;
        _uuid.clear();
        _server.Hook("clear_faults");
    }

    // Faults are cleared first, since one still armed could make a re-send fail. The child then
    // plays on from _acked without a planned kill and flushes, after which the exact check holds.
    void FinishRound()
    {
        _server.Hook("clear_faults");
        const RunOutcome outcome = RunChild(std::nullopt, true);
        // A child that never printed FLUSHED counts as -1 left, so it is a breach just like a
        // buffer that still has entries.
        if (!outcome.done || outcome.flushedLeft.value_or(-1) != 0)
            Breach("the clean run did not empty the buffer (" + std::to_string(outcome.flushedLeft.value_or(-1)) +
                   " left)");
        Check(true);
    }

    // Runs one child from the first unacknowledged game and follows its lines. Without killAfter
    // no kill is planned, but the 60 second limit still applies. Take updates _acked on the way,
    // so the next call continues from there.
    RunOutcome RunChild(std::optional<std::chrono::milliseconds> killAfter, bool flush)
    {
        ++_tally.runs;
        std::vector<std::string> args{_self,
                                      "--child",
                                      "--data-dir",
                                      _phoneData->path().string(),
                                      "--rest-base-url",
                                      _server.RestBaseUrl(),
                                      "--api-key",
                                      ApiKey,
                                      "--seed",
                                      std::to_string(ScriptSeed()),
                                      "--games",
                                      std::to_string(_games),
                                      "--start",
                                      std::to_string(_acked)};
        if (flush) args.emplace_back("--flush");
        Child child = Spawn(args);
        RunOutcome outcome;
        std::string pending;
        std::vector<std::string> lines;
        std::optional<Clock::time_point> killAt;
        const auto hangLimit = Clock::now() + std::chrono::seconds(60);
        bool open = true;
        while (open) {
            // The short wait keeps the loop checking the clock about every millisecond, so the
            // kill comes close to its planned time even when the child is silent.
            open = ReadLines(child.out, pending, lines, std::chrono::milliseconds(1));
            for (const std::string& line : lines) Take(line, outcome, killAt, killAfter);
            lines.clear();
            const auto now = Clock::now();
            if ((killAt && now >= *killAt) || now >= hangLimit) {
                if (now >= hangLimit) Breach("the child hung");
                kill(child.pid, SIGKILL);
                // A child that had already reported DONE counts as finished, even though the
                // signal was sent.
                outcome.killed = !outcome.done;
                break;
            }
        }
        int status = 0;
        // The child is reaped before the rest of the pipe is read, so it can add nothing more and
        // the last ACK lines are not missed.
        waitpid(child.pid, &status, 0);
        // Lines written before the kill are still in the pipe.
        while (ReadLines(child.out, pending, lines, std::chrono::milliseconds(0)) && !lines.empty()) {
            // No delay is passed here: a READY line read this late must not plan a kill for a
            // process that is gone.
            for (const std::string& line : lines) Take(line, outcome, killAt, std::nullopt);
            lines.clear();
        }
        close(child.out);
        // Neither killed nor done means the child crashed or gave up. The status is the raw wait
        // value, so an exit code of 2 shows as 512 on Linux.
        if (!outcome.killed && !outcome.done)
            Breach("the child ended without finishing (status " + std::to_string(status) + ")");
        return outcome;
    }

    // Applies one line of the child's report to the outcome, the round's state and the tally.
    // Lines that start with an unknown word are ignored.
    void Take(const std::string& line, RunOutcome& outcome, std::optional<Clock::time_point>& killAt,
              std::optional<std::chrono::milliseconds> killAfter)
    {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "ACCOUNT") {
            words >> _uuid;
        } else if (word == "READY") {
            if (killAfter) killAt = Clock::now() + *killAfter;
        } else if (word == "PHASE") {
            words >> outcome.phase;
        } else if (word == "ACK") {
            int index = -1;
            words >> index;
            // Games must be acknowledged one by one in script order, which lets a single number
            // stand for all of them. With _acked at 5, "ACK 6" is a breach and _acked stays 5.
            if (index != _acked) {
                Breach("acknowledged game " + std::to_string(index) + " out of order (expected " +
                       std::to_string(_acked) + ")");
                return;
            }
            if (outcome.phase == "startup") ++_tally.recoveredAcks;
            outcome.acks.push_back(index);
            ++_acked;
            ++_tally.gamesAcked;
            // The conditional yields the counter itself, so the increment goes to one of the two.
            ++(_script->Game(index).practice ? _tally.practiceGames : _tally.botGames);
        } else if (word == "SENT") {
            int index = -1;
            std::string how;
            words >> index >> how;
            if (how == "buffered") ++_tally.bufferedUploads;
        } else if (word == "FLUSHED") {
            int left = -1;
            words >> left;
            outcome.flushedLeft = left;
        } else if (word == "DONE") {
            outcome.done = true;
        } else if (word == "ERROR") {
            Breach("child: " + line);
        }
    }

    unsigned ScriptSeed() const { return _scriptSeed; }

    // Compares server, buffer and progress file with the acknowledged games. It runs once the
    // child is reaped, so nothing changes the phone's files meanwhile. With final set, the leeway
    // for unsent games and unreported progress is gone.
    void Check(bool final)
    {
        if (_uuid.empty()) return;  // killed before its account existed: nothing to check yet
        // A multiset keeps duplicates visible. The move string can identify a game because the
        // script refuses two bot games with the same moves.
        std::multiset<std::string> server;
        const Json state = _server.Hook("state");
        // The server keeps the games of earlier rounds, so only those of this round's account are
        // taken.
        for (const Json& game : state["games"])
            if (game["black"] == _uuid || game["white"] == _uuid) server.insert(game["record"].get<std::string>());
        const std::set<std::string> buffer = BufferedMoveStrings();

        std::set<std::string> acked;
        // Practice games are left out; they are checked through the progress file below.
        for (int i = 0; i < _acked; ++i)
            if (!_script->Game(i).practice) acked.insert(_script->Game(i).MoveString());
        for (const std::string& record : server) {
            if (server.count(record) > 1)
                Breach("a game is counted " + std::to_string(server.count(record)) + " times");
            if (acked.count(record) == 0) Breach("the server holds a game that was never acknowledged");
        }
        // Either place is enough here, and a game found in both is no breach.
        for (const std::string& record : acked)
            if (server.count(record) == 0 && buffer.count(record) == 0) Breach("an acknowledged bot game is lost");
        if (final) {
            if (server.size() != acked.size()) Breach("the server does not hold every game once");
            if (!buffer.empty()) Breach("the buffer is not empty after the clean run");
        }

        const killtest::Progress progress = ReadProgress();
        // A kill can fall between saving the progress and writing the ACK line, so the file may be
        // one game ahead. With 7 games acknowledged, the progress after 7 or after 8 games passes;
        // after the clean run only the exact count does.
        const bool matches = progress == _script->ProgressAfter(_acked) ||
            (!final && _acked < _script->Count() && progress == _script->ProgressAfter(_acked + 1));
        if (!matches) Breach("the practice progress does not match the acknowledged games");
    }

    // Reads the unsent buffer straight from the phone's files. The preferences hold the buffer as
    // JSON text inside a JSON string, hence the second parse; each entry then names a match file
    // in the Record folder. No preferences or no buffer gives an empty set.
    std::set<std::string> BufferedMoveStrings()
    {
        std::set<std::string> records;
        const auto prefsText = ReadFile(_phoneData->path() / "preferences.json");
        if (!prefsText) return records;
        const auto prefs = platform::json::tryParse(*prefsText);
        if (!prefs) {
            Breach("the preferences file is unreadable");
            return records;
        }
        const Json entries = prefs->value("entries", Json::object());
        const auto buffer = platform::json::tryParse(entries.value("StillSendRecords", std::string()));
        if (!buffer) return records;
        for (const Json& entry : buffer->value("logData", Json::array())) {
            const auto file = ReadFile(_phoneData->path() / "Record" / entry.value("fileName", std::string("?")));
            if (!file) continue;  // a file already sent and deleted: its entry goes at the next re-send
            try {
                auto data = PlayRecord::ExportRecords::ExportRecord::FromJsonText(*file).MakeRawRecord();
                records.insert(data.GetGeneralReversiRecordString());
            } catch (const std::exception& error) {
                Breach(std::string("a buffered match file is damaged: ") + error.what());
            }
        }
        return records;
    }

    // Without a file it returns a default Progress, the same value the script starts from. A file
    // that exists but does not parse as an object is a breach.
    killtest::Progress ReadProgress()
    {
        killtest::Progress progress;
        const auto text = ReadFile(_phoneData->path() / "SoloRecord.json");
        if (!text) return progress;
        const auto json = platform::json::tryParse(*text);
        if (!json || !json->is_object()) {
            Breach("the practice progress file is damaged");
            return progress;
        }
        progress.openedLevel = json->value("_openedLevel", 0);
        for (const Json& star : json->value("_starLevels", Json::array()))
            progress.stars[star.value("LevelNo", 0)] = star.value("StarCount", 0);
        return progress;
    }

    // Returns nullopt when the file cannot be opened, which callers treat differently from a file
    // with bad contents.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Notes the breach and lets the test go on. The round and run numbers show which child it
    // followed.
    void Breach(const std::string& what)
    {
        _tally.breaches.push_back("round " + std::to_string(_tally.rounds) + ", after run " +
                                  std::to_string(_tally.runs) + ": " + what);
    }

    void Print() const
    {
        std::cout << "kill test: " << _tally.kills << " kills over " << _tally.runs << " runs in " << _tally.rounds
                  << " rounds\n"
                  << "  kills while: ";
        for (const auto& [phase, count] : _tally.killsByPhase) std::cout << phase << " " << count << "  ";
        std::cout << "\n  games acknowledged: " << _tally.gamesAcked << " (practice " << _tally.practiceGames
                  << ", bot " << _tally.botGames
                  << "), recovered after a kill before the ack line: " << _tally.recoveredAcks
                  << "\n  server faults armed: " << _tally.faultsArmed
                  << ", uploads buffered: " << _tally.bufferedUploads << "\n  breaches: " << _tally.breaches.size()
                  << " (lost or counted twice)\n";
        for (const std::string& breach : _tally.breaches) std::cout << "    " << breach << "\n";
    }

    std::string _self;
    std::mt19937 _random;
    int _games;
    int _maxDelayMs;
    // Must be declared before _server, which is built from its path. Members are destroyed in
    // reverse order, so the server is stopped before its folder object goes.
    testsupport::TempFolder _serverData{"killtest-server"};
    Server _server;
    std::optional<testsupport::TempFolder> _phoneData;
    std::optional<killtest::Script> _script;
    unsigned _scriptSeed = 0;
    // Both the number of acknowledged games and the index of the next one to play.
    int _acked = 0;
    std::string _uuid;
    Tally _tally;
};

}  // namespace

// The same program is parent and child. --seed differs between them: the parent seeds its own
// random choices with it, while a child receives the seed of the round's script.
int main(int argc, char** argv)
{
    CLI::App app{"Kills a scripted run of games at random moments of saving and uploading, and checks what survives"};
    int kills = 100;
    int games = 40;
    unsigned seed = 1;
    int maxDelayMs = 40;
    bool child = false;
    killtest::ChildOptions childOptions;
    app.add_option("--kills", kills, "kills to make (at least)");
    app.add_option("--games", games, "games per round");
    app.add_option("--seed", seed, "seed of the kill times, faults and scripts");
    app.add_option("--max-delay-ms", maxDelayMs, "longest wait before a kill, after the child is ready");
    app.add_flag("--child", child, "run as the child (internal)");
    app.add_option("--data-dir", childOptions.dataDir);
    app.add_option("--rest-base-url", childOptions.restBaseUrl);
    app.add_option("--api-key", childOptions.apiKey);
    app.add_option("--start", childOptions.start);
    app.add_flag("--flush", childOptions.flush);
    CLI11_PARSE(app, argc, argv);
    // This branch has to come before a KillTest is built, or each child would start a server and
    // children of its own.
    if (child) {
        childOptions.seed = seed;
        childOptions.games = games;
        return killtest::RunChild(childOptions);
    }
    try {
        // Resolves to the running program whatever the working directory or argv[0]; posix_spawn
        // needs a path because it does not search PATH.
        KillTest test(std::filesystem::canonical("/proc/self/exe").string(), seed, games, maxDelayMs);
        return test.Run(kills);
    } catch (const std::exception& error) {
        std::cerr << "ostrel-killtest: " << error.what() << "\n";
        // Status 2 means the test could not be carried out, as opposed to 1 for a breach.
        return 2;
    }
}
