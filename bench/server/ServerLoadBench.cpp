// server_load_bench: concurrent clients upload results to ostrel-server and read rankings for
// a while; then every stored game and rating is checked against what the clients sent, and
// the server's resident memory over the run is reported.
//
// Each client owns an account that plays the bot and its own partner account, so the client
// can follow every rating it affects exactly, however the uploads of all clients interleave.
// Every upload carries a serial number in its move string, so a lost or doubled game shows.

#include "ServerProcess.hpp"
#include "game/rating/RatingRule.hpp"

#include <httplib.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

constexpr std::int64_t MinUploadsPerSecond = 1000;
constexpr int RecordPageSize = 1000;

std::string RandomKey()
{
    static const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string key;
    for (int i = 0; i < 32; ++i) key.push_back(Alphabet[device() % (sizeof Alphabet - 1)]);
    return key;
}

std::string Encode(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += httplib::detail::encode_query_param(name) + "=" + httplib::detail::encode_query_param(value);
    }
    return body;
}

// The serial number as four squares (base 64), then two ordinary moves.
std::string RecordFor(int serial)
{
    std::string record;
    for (int digit = 0; digit < 4; ++digit) {
        const int square = (serial >> (6 * digit)) & 63;
        record += static_cast<char>('a' + (square & 7));
        record += static_cast<char>('1' + (square >> 3));
    }
    return record + "f5d6";
}

int SerialOf(const std::string& record)
{
    int serial = 0;
    for (int digit = 0; digit < 4; ++digit) {
        const int square = (record[2 * digit] - 'a') + 8 * (record[2 * digit + 1] - '1');
        serial |= square << (6 * digit);
    }
    return serial;
}

using benchserver::ServerProcess;

struct Account {
    std::string uuid;
    std::string token;
};

class Api {
public:
    Api(int port, std::string apiKey) : _http("127.0.0.1", port), _apiKey(std::move(apiKey))
    {
        _http.set_keep_alive(true);
        _http.set_tcp_nodelay(true);
        _http.set_read_timeout(20);
    }

    // The reply when it was a success, else null.
    Json Call(const std::string& action, std::vector<std::pair<std::string, std::string>> fields,
              const std::string& token)
    {
        fields.emplace_back("api_key", _apiKey);
        const httplib::Headers headers = {{"Authorization", "Token " + token}};
        const auto result =
            _http.Post(("/v1/" + action).c_str(), headers, Encode(fields), "application/x-www-form-urlencoded");
        if (!result || result->status != 200) return nullptr;
        Json json = Json::parse(result->body, nullptr, false);
        return json.is_object() && json.value("status", "") == "success" ? json : Json(nullptr);
    }

    Account Register(const std::string& name)
    {
        const Json reply =
            Call("users/register",
                 {{"name", name}, {"os_name", "Android"}, {"gender", "2"}, {"pass", "loadpass" + name}}, "");
        if (reply.is_null()) throw std::runtime_error("register failed");
        return {reply["uuid"], reply["token"]};
    }

private:
    httplib::Client _http;
    std::string _apiKey;
};

struct ClientRun {
    Account me, partner;
    int uploads = 0;  // accepted; serials 0 .. uploads-1
    int refused = 0;
    int rankingReads = 0;
    int rankingFailures = 0;
    float myRate = 1500, partnerRate = 1500;
    int myWin = 0, myLose = 0, myEven = 0, partnerGames = 0;
    std::vector<double> latenciesMs;
    std::vector<int> uploadsPerSecond;  // accepted uploads in each second of the run
};

void RunClient(ClientRun& run, int port, const std::string& apiKey, Clock::time_point runStart,
               Clock::time_point deadline, int rankingEvery, unsigned seed)
{
    Api api(port, apiKey);
    std::mt19937 random(seed);
    for (int step = 0; Clock::now() < deadline; ++step) {
        const bool vsBot = step % 2 == 0;
        const int result = static_cast<int>(random() % 3) + 1;
        const bool meBlack = random() % 2 == 0;
        const std::string other = vsBot ? "BotUuid" : run.partner.uuid;
        const auto start = Clock::now();
        const Json saved = api.Call("result/save",
                                    {{"black", meBlack ? run.me.uuid : other},
                                     {"white", meBlack ? other : run.me.uuid},
                                     {"record", RecordFor(run.uploads)},
                                     {"result", std::to_string(result)}},
                                    run.me.token);
        run.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (saved.is_null()) {
            ++run.refused;
        } else {
            const bool myWin = result == (meBlack ? 1 : 2);
            const bool otherWin = result == (meBlack ? 2 : 1);
            const float otherRate = vsBot ? 1500.0f : run.partnerRate;
            const float myAfter = Rating::RateAfterMatch(run.myRate, otherRate, myWin);
            if (!vsBot) {
                run.partnerRate = Rating::RateAfterMatch(run.partnerRate, run.myRate, otherWin);
                ++run.partnerGames;
            }
            run.myRate = myAfter;
            (result == 3 ? run.myEven : myWin ? run.myWin : run.myLose) += 1;
            ++run.uploads;
            const auto second = static_cast<std::size_t>(
                std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - runStart).count());
            if (run.uploadsPerSecond.size() <= second) run.uploadsPerSecond.resize(second + 1);
            ++run.uploadsPerSecond[second];
        }
        if (step % rankingEvery == 0) {
            const bool top = api.Call("ranking/get", {{"type", "0"}, {"range", "100"}}, run.me.token).is_object();
            const bool around =
                api.Call("ranking/get", {{"type", "1"}, {"range", "5"}, {"uuid", run.me.uuid}}, run.me.token)
                    .is_object();
            run.rankingReads += 2;
            run.rankingFailures += (top ? 0 : 1) + (around ? 0 : 1);
        }
    }
}

// Compares what the server holds with what the client sent; prints each disagreement.
bool Verify(const ClientRun& run, int index, Api& api)
{
    bool ok = true;
    const auto complain = [&](const std::string& what) {
        std::cout << "  client " << index << ": " << what << "\n";
        ok = false;
    };
    const auto profile = [&](const Account& account) {
        const Json reply = api.Call("users/status", {{"uuid", account.uuid}}, run.me.token);
        return reply.is_null() ? Json(nullptr) : reply["data"]["profile"];
    };
    const Json mine = profile(run.me);
    const Json partner = profile(run.partner);
    if (mine.is_null() || partner.is_null()) {
        complain("profile not readable");
        return false;
    }
    if (std::stof(mine["rate"].get<std::string>()) != run.myRate) complain("rating differs");
    if (std::stoi(mine["win"].get<std::string>()) != run.myWin ||
        std::stoi(mine["lose"].get<std::string>()) != run.myLose ||
        std::stoi(mine["even"].get<std::string>()) != run.myEven) {
        complain("win/lose/even differ");
    }
    if (std::stof(partner["rate"].get<std::string>()) != run.partnerRate) complain("partner's rating differs");

    const Json count = api.Call("record/count", {{"uuid", run.me.uuid}}, run.me.token);
    if (count.is_null() || count["record_count"] != run.uploads) complain("record count differs");

    std::vector<int> seen(static_cast<std::size_t>(run.uploads), 0);
    int stored = 0;
    for (int begin = 0;; begin += RecordPageSize) {
        const Json page = api.Call(
            "record/get",
            {{"uuid", run.me.uuid}, {"limit", std::to_string(RecordPageSize)}, {"begin_index", std::to_string(begin)}},
            run.me.token);
        if (page.is_null()) {
            complain("records not readable");
            return false;
        }
        for (const Json& record : page["records"]) {
            const int serial = SerialOf(record["record_text"]);
            ++stored;
            if (serial < 0 || serial >= run.uploads) {
                complain("a game that was never sent");
            } else {
                ++seen[static_cast<std::size_t>(serial)];
            }
        }
        if (page["records"].size() < static_cast<std::size_t>(RecordPageSize)) break;
    }
    const auto lost = std::count(seen.begin(), seen.end(), 0);
    const auto doubled = std::count_if(seen.begin(), seen.end(), [](int n) { return n > 1; });
    if (lost != 0) complain(std::to_string(lost) + " games lost");
    if (doubled != 0) complain(std::to_string(doubled) + " games stored twice");
    if (stored != run.uploads)
        complain("stored " + std::to_string(stored) + " games, sent " + std::to_string(run.uploads));
    return ok;
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app{"server_load_bench: concurrent result uploads and ranking reads against ostrel-server"};
    int seconds = 30, clients = 8, rankingEvery = 4;
    std::string executable = OSTREL_SERVER_EXECUTABLE;
    app.add_option("--seconds", seconds, "length of the load")->check(CLI::Range(1, 3600))->capture_default_str();
    app.add_option("--clients", clients, "concurrent clients")->check(CLI::Range(1, 64))->capture_default_str();
    app.add_option("--ranking-every", rankingEvery, "each client reads both rankings every N uploads")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    app.add_option("--server", executable, "the ostrel-server executable")->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-load-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::cerr << "server_load_bench: cannot make a temporary folder\n";
        return 1;
    }
    const std::filesystem::path dataDir = pattern;
    const std::string apiKey = RandomKey();
    int exitCode = 0;
    try {
        // Every client posts hundreds of games a second to the same pairs: the per-pair cap is lifted.
        ServerProcess serverProcess(executable, dataDir, apiKey,
                                    {"--results-per-pair-per-minute", "0", "--results-against-player-per-minute", "0",
                                     "--registrations-per-source-per-minute", "0", "--registrations-per-minute", "0"});
        std::vector<ClientRun> runs(static_cast<std::size_t>(clients));
        {
            Api setup(serverProcess.Port(), apiKey);
            for (int i = 0; i < clients; ++i) {
                runs[static_cast<std::size_t>(i)].me = setup.Register("load" + std::to_string(i));
                runs[static_cast<std::size_t>(i)].partner = setup.Register("partner" + std::to_string(i));
            }
        }

        std::vector<std::pair<double, long>> memory;  // (seconds into the run, KiB)
        std::atomic<bool> running{true};
        const auto start = Clock::now();
        const auto deadline = start + std::chrono::seconds(seconds);
        std::thread sampler([&] {
            while (running) {
                memory.emplace_back(std::chrono::duration<double>(Clock::now() - start).count(),
                                    serverProcess.ResidentKiB());
                for (int i = 0; i < 10 && running; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        std::vector<std::thread> workers;
        for (int i = 0; i < clients; ++i) {
            workers.emplace_back(RunClient, std::ref(runs[static_cast<std::size_t>(i)]), serverProcess.Port(),
                                 std::cref(apiKey), start, deadline, rankingEvery, 1234u + static_cast<unsigned>(i));
        }
        for (std::thread& worker : workers) worker.join();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        running = false;
        sampler.join();

        std::int64_t uploads = 0, refused = 0, rankingReads = 0, rankingFailures = 0;
        std::vector<double> latencies;
        for (const ClientRun& run : runs) {
            uploads += run.uploads;
            refused += run.refused;
            rankingReads += run.rankingReads;
            rankingFailures += run.rankingFailures;
            latencies.insert(latencies.end(), run.latenciesMs.begin(), run.latenciesMs.end());
        }
        const double uploadRate = static_cast<double>(uploads) / elapsed;
        std::vector<int> perSecond;
        for (const ClientRun& run : runs) {
            if (perSecond.size() < run.uploadsPerSecond.size()) perSecond.resize(run.uploadsPerSecond.size());
            for (std::size_t second = 0; second < run.uploadsPerSecond.size(); ++second) {
                perSecond[second] += run.uploadsPerSecond[second];
            }
        }

        std::cout << "clients " << clients << ", " << elapsed << " s\n";
        std::cout << "result uploads: " << uploads << " accepted, " << refused << " refused, " << uploadRate
                  << " per second\n";
        std::cout << "uploads in each second:";
        for (const int count : perSecond) std::cout << ' ' << count;
        std::cout << "\n";
        std::cout << "upload latency ms: p50 " << Percentile(latencies, 0.5) << ", p99 " << Percentile(latencies, 0.99)
                  << ", max " << Percentile(latencies, 1.0) << "\n";
        std::cout << "ranking reads: " << rankingReads << " (" << static_cast<double>(rankingReads) / elapsed
                  << " per second), " << rankingFailures << " failed\n";

        // Flat memory: the database page cache and the threads' heaps fill during the first half
        // of the run; after that the server may not keep growing with the games it stores.
        long warm = 0, peak = 0, last = 0;
        for (const auto& [at, kib] : memory) {
            if (warm == 0 && at >= elapsed / 2) warm = kib;
            peak = std::max(peak, kib);
            last = kib;
        }
        const long growth = last - warm;
        const bool memoryFlat = warm > 0 && growth <= std::max(2048L, warm / 20);
        std::cout << "server memory KiB each second:";
        for (std::size_t i = 0; i < memory.size(); i += 2) std::cout << ' ' << memory[i].second;
        std::cout << "\n";
        std::cout << "server memory KiB: first " << (memory.empty() ? 0 : memory.front().second) << ", half-way "
                  << warm << ", peak " << peak << ", end " << last << " (growth in the second half " << growth << ")\n";

        bool verified = true;
        Api check(serverProcess.Port(), apiKey);
        for (int i = 0; i < clients; ++i) verified = Verify(runs[static_cast<std::size_t>(i)], i, check) && verified;
        std::cout << "stored games and ratings match what the clients sent: " << (verified ? "yes" : "NO") << "\n";

        const bool fastEnough = uploadRate >= MinUploadsPerSecond;
        const bool noFailures = refused == 0 && rankingFailures == 0;
        std::cout << "verdict: " << (fastEnough && memoryFlat && verified && noFailures ? "PASS" : "FAIL")
                  << " (at least " << MinUploadsPerSecond << " uploads per second: " << (fastEnough ? "yes" : "no")
                  << ", memory flat: " << (memoryFlat ? "yes" : "no")
                  << ", no refusals: " << (noFailures ? "yes" : "no") << ")\n";
        exitCode = fastEnough && memoryFlat && verified && noFailures ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "server_load_bench: " << e.what() << "\n";
        exitCode = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return exitCode;
}
