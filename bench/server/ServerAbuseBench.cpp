// server_abuse_bench: rankings over many accounts and password guessing against ostrel-server.
//   ranking   the database gets --accounts accounts (a third of them new, so one rank group
//             at the start rating); the time and size of the ranking replies, and the time of a
//             normal request while 8 clients read rankings without pause
//   password  8 clients guess one account's recovery password for 5 s; the checks the server
//             made per second, and the time of a normal request meanwhile
//   register  32 clients, each from its own loopback address, sign up without pause for 5 s;
//             the accounts made per second and the server's memory
//   forged    90 fresh accounts (sign-up caps lifted, as for an attacker with many addresses)
//             each post a win over one victim at once; the results stored and the victim's rate
//
//   server_abuse_bench [--server PATH] [--run ranking|password|register|forged|all] [--accounts 300000]

#include <httplib.h>
#include <sqlite3.h>
#include "ServerProcess.hpp"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;
using Fields = std::vector<std::pair<std::string, std::string>>;

const std::string ApiKey = "BenchApiKey0123456789abcdefghijk";

using benchserver::ServerProcess;

struct Answer {
    int status = 0;
    std::size_t bytes = 0;
    double ms = 0;
    Json json;
};

Answer Post(httplib::Client& http, const std::string& action, Fields fields, const std::string& token)
{
    fields.emplace_back("api_key", ApiKey);
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += httplib::detail::encode_query_param(name) + "=" + httplib::detail::encode_query_param(value);
    }
    const auto start = Clock::now();
    const auto result = http.Post(("/v1/" + action).c_str(), {{"Authorization", "Token " + token}}, body,
                                  "application/x-www-form-urlencoded");
    Answer answer;
    answer.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!result) return answer;
    answer.status = result->status;
    answer.bytes = result->body.size();
    answer.json = Json::parse(result->body, nullptr, false);
    return answer;
}

// source: the loopback address to connect from (any 127.x.y.z), so the server sees another client.
std::unique_ptr<httplib::Client> Connect(int port, const std::string& source = "127.0.0.1")
{
    auto http = std::make_unique<httplib::Client>("127.0.0.1", port);
    http->set_keep_alive(true);
    http->set_socket_options([source](socket_t fd) {
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, source.c_str(), &local.sin_addr);
        bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    });
    http->set_read_timeout(60);
    return http;
}

struct Account {
    std::string uuid, token, pass;
};

Account Register(httplib::Client& http, const std::string& name)
{
    Account account{{}, {}, "pass-" + name};
    const Answer answer = Post(http, "users/register",
                               {{"name", name}, {"os_name", "Android"}, {"gender", "2"}, {"pass", account.pass}}, "");
    if (!answer.json.is_object() || answer.json.value("status", "") != "success") throw std::runtime_error("register");
    account.uuid = answer.json["uuid"];
    account.token = answer.json["token"];
    return account;
}

void Populate(const std::filesystem::path& file, int accounts)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open the database");
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO accounts (uuid, token_digest, name, gender, rate) VALUES (?1, ?2, ?3, 1, ?4)",
                       -1, &insert, nullptr);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> tenths(10000, 20000);
    for (int i = 0; i < accounts; ++i) {
        const std::string uuid = "bench" + std::to_string(i);
        const std::string digest = "digest" + std::to_string(i);
        const std::string name = "p" + std::to_string(i % 100000);
        // Two thirds old players spread over 1000..2000, a third new at 1500.
        const double rate = i % 3 == 2 ? 1500.0 : static_cast<double>(static_cast<float>(tenths(random) / 10.0));
        sqlite3_bind_text(insert, 1, uuid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, digest.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 4, rate);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

double Percentile(std::vector<double> values, double q)
{
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

// Times "users/status" every 100 ms while `busy` holds.
std::vector<double> NormalRequests(int port, const Account& who, const std::atomic<bool>& busy)
{
    auto http = Connect(port);
    std::vector<double> times;
    while (busy) {
        times.push_back(Post(*http, "users/status", {{"uuid", who.uuid}}, who.token).ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return times;
}

void RunRanking(const std::string& executable, const std::filesystem::path& data, int accounts)
{
    {
        ServerProcess once(executable, data, ApiKey);
    }  // the schema
    Populate(data / "ostrel-server.sqlite3", accounts);
    ServerProcess server(executable, data, ApiKey);
    auto http = Connect(server.Port());
    const Account me = Register(*http, "me");
    const Answer top = Post(*http, "ranking/get", {{"type", "0"}, {"range", "100"}}, me.token);
    const Answer around = Post(*http, "ranking/get", {{"type", "1"}, {"range", "10"}, {"uuid", me.uuid}}, me.token);
    std::printf(
        "ranking: %d accounts; top 100 groups: HTTP %d, %.1f ms, %zu bytes; around a new player "
        "(10 groups each side): HTTP %d, %.1f ms, %zu bytes\n",
        accounts, top.status, top.ms, top.bytes, around.status, around.ms, around.bytes);

    std::atomic<bool> busy{true};
    std::atomic<long> reads{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 8; ++i) {
        readers.emplace_back([&] {
            auto client = Connect(server.Port());
            while (busy) {
                Post(*client, "ranking/get", {{"type", "1"}, {"range", "10"}, {"uuid", me.uuid}}, me.token);
                ++reads;
            }
        });
    }
    std::vector<double> normal;
    std::thread timer([&] { normal = NormalRequests(server.Port(), me, busy); });
    std::this_thread::sleep_for(std::chrono::seconds(5));
    busy = false;
    timer.join();
    for (auto& reader : readers) reader.join();
    std::printf(
        "ranking: while 8 clients read rankings (%ld reads in 5 s), users/status took median %.1f ms, "
        "max %.1f ms\n",
        reads.load(), Percentile(normal, 0.5), Percentile(normal, 1.0));
}

void RunPassword(const std::string& executable, const std::filesystem::path& data)
{
    ServerProcess server(executable, data, ApiKey);
    auto http = Connect(server.Port());
    const Account victim = Register(*http, "victim");
    const Account bystander = Register(*http, "bystander");
    std::atomic<bool> busy{true};
    std::atomic<long> checked{0}, throttled{0};
    std::vector<std::thread> guessers;
    for (int i = 0; i < 8; ++i) {
        guessers.emplace_back([&, i] {
            auto client = Connect(server.Port());
            for (int guess = 0; busy; ++guess) {
                const Answer answer =
                    Post(*client, "users/recovery_token",
                         {{"uuid", victim.uuid}, {"pass", std::to_string(i) + "-" + std::to_string(guess)}}, "");
                if (answer.status == 200) ++checked;
                if (answer.status == 429) ++throttled;
            }
        });
    }
    std::vector<double> normal;
    std::thread timer([&] { normal = NormalRequests(server.Port(), bystander, busy); });
    std::this_thread::sleep_for(std::chrono::seconds(5));
    busy = false;
    timer.join();
    for (auto& guesser : guessers) guesser.join();
    std::printf(
        "password: 8 clients guessing for 5 s: %.1f guesses checked per second, %ld refused unchecked; "
        "users/status meanwhile median %.1f ms, max %.1f ms\n",
        static_cast<double>(checked.load()) / 5.0, throttled.load(), Percentile(normal, 0.5), Percentile(normal, 1.0));
}

void RunRegister(const std::string& executable, const std::filesystem::path& data)
{
    ServerProcess server(executable, data, ApiKey);
    const long before = server.ResidentKiB();
    std::atomic<bool> busy{true};
    std::atomic<long> made{0}, throttled{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 32; ++i) {
        clients.emplace_back([&, i] {
            auto http = Connect(server.Port(), "127.0.1." + std::to_string(i + 1));
            while (busy) {
                const Answer answer =
                    Post(*http, "users/register", {{"name", "n"}, {"gender", "1"}, {"pass", "p"}}, "");
                if (answer.status == 200) ++made;
                if (answer.status == 429) ++throttled;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(5));
    busy = false;
    for (auto& client : clients) client.join();
    std::printf(
        "register: 32 clients from 32 addresses for 5 s: %ld accounts made (%.1f a second), %ld refused; server "
        "memory %.1f MiB before, %.1f MiB after\n",
        made.load(), static_cast<double>(made.load()) / 5.0, throttled.load(), static_cast<double>(before) / 1024,
        static_cast<double>(server.ResidentKiB()) / 1024);
}

void RunForged(const std::string& executable, const std::filesystem::path& data)
{
    ServerProcess server(executable, data, ApiKey,
                         {"--registrations-per-source-per-minute", "0", "--registrations-per-minute", "0"});
    auto http = Connect(server.Port());
    const Account victim = Register(*http, "victim");
    std::vector<Account> forgers;
    for (int i = 0; i < 90; ++i) forgers.push_back(Register(*http, "f" + std::to_string(i)));
    const auto rate = [&] {
        return Post(*http, "users/status", {{"uuid", victim.uuid}}, victim.token).json["data"]["rate"]["rate"];
    };
    const Json before = rate();
    std::atomic<long> stored{0}, throttled{0};
    std::vector<std::thread> posters;
    const auto start = Clock::now();
    for (int t = 0; t < 30; ++t) {
        posters.emplace_back([&, t] {
            auto client = Connect(server.Port());
            for (int i = t; i < 90; i += 30) {
                const Answer answer = Post(*client, "result/save",
                                           {{"black", forgers[static_cast<std::size_t>(i)].uuid},
                                            {"white", victim.uuid},
                                            {"record", "f5"},
                                            {"result", "1"}},
                                           forgers[static_cast<std::size_t>(i)].token);
                if (answer.status == 200 && answer.json.value("status", "") == "success") ++stored;
                if (answer.status == 429) ++throttled;
            }
        });
    }
    for (auto& poster : posters) poster.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "forged: 90 fresh accounts post a win over one victim in %.2f s: %ld stored, %ld refused; the "
        "victim's rate %s before, %s after\n",
        seconds, stored.load(), throttled.load(), before.dump().c_str(), rate().dump().c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    std::string executable = OSTREL_SERVER_EXECUTABLE, run = "all";
    int accounts = 300000;
    CLI::App app{
        "Rankings over many accounts, password guessing, sign-up floods and forged results against ostrel-server."};
    app.add_option("--server", executable, "the ostrel-server executable")->capture_default_str();
    app.add_option("--run", run, "ranking, password, register, forged or all")->capture_default_str();
    app.add_option("--accounts", accounts, "accounts in the ranking run")->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("ostrel-abuse-bench-" + std::to_string(getpid()));
    int status = 0;
    try {
        if (run == "ranking" || run == "all") RunRanking(executable, base / "ranking", accounts);
        if (run == "password" || run == "all") RunPassword(executable, base / "password");
        if (run == "register" || run == "all") RunRegister(executable, base / "register");
        if (run == "forged" || run == "all") RunForged(executable, base / "forged");
    } catch (const std::exception& e) {
        std::cerr << "server_abuse_bench: " << e.what() << '\n';
        status = 2;
    }
    std::filesystem::remove_all(base);
    return status;
}
