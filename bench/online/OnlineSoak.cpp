// ostrel-online-soak: many rated matches between pairs of `ostrel --driver`
// processes over TCP, with drops, lag, held directions and app pauses injected
// at random moves through a fault proxy in front of each phone, some games given
// up (now and then with both links cut right after). Pairs play at once, each
// with a room service of its own so pairs never meet; one REST server keeps
// every result. After each match both result cards are compared and the pair's
// games on the server counted; a final count catches late uploads. Prints the
// tally; exit status 1 unless every match ended alike with exactly one upload.
//
// Phones are driver processes rather than app phones in this process: each is
// then the whole app as a player runs it (start-up chain, title, matchmaking,
// game, result card, its own room link and its own pause), with nothing shared
// between the two sides of a match but the services.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.hpp"
#include "tools/online/FaultProxy.hpp"
#include "tools/online/OnlineMatch.hpp"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using online::Direction;
using online::DriverPhone;
using online::FaultProxy;
using online::OnlineMatch;
using Steady = std::chrono::steady_clock;

struct SoakOptions {
    int matches = 100;
    int pairs = 8;
    std::uint64_t seed = 1;
    double pace = 4.0;
    double faultRate = 1.0;  // scales every fault's chance per move
    bool quiet = false;
};

struct Tally {
    std::mutex mutex;
    int played = 0;
    int alike = 0;
    int failed = 0;  // the harness gave up on a match (no game, or no result read)
    int uploads = 0;  // games the server stored
    int requests = 0;  // result uploads it received (a repeat under the same match id is stored once)
    int lost = 0;
    int doubled = 0;
    int faults = 0;
    std::map<std::string, int> faultKinds;
    std::vector<std::string> problems;
};

online::Programs programs()
{
    return {OSTREL_APP_EXECUTABLE, OSTREL_SERVER_EXECUTABLE, OSTREL_ROOM_SERVER_EXECUTABLE};
}

// Games on the server between the two accounts named so.
int gamesBetween(const json& state, const std::string& first, const std::string& second)
{
    std::string uuids[2];
    for (const auto& account : state["accounts"]) {
        if (account.value("name", "") == first) uuids[0] = account.value("uuid", "");
        if (account.value("name", "") == second) uuids[1] = account.value("uuid", "");
    }
    if (uuids[0].empty() || uuids[1].empty()) return 0;
    int count = 0;
    for (const auto& game : state["games"]) {
        const std::string black = game.value("black", ""), white = game.value("white", "");
        if ((black == uuids[0] && white == uuids[1]) || (black == uuids[1] && white == uuids[0])) ++count;
    }
    return count;
}

// The result uploads the server received from the two accounts, by match id ("" for none).
std::map<std::string, int> savesBetween(const json& state, const std::string& first, const std::string& second)
{
    std::string uuids[2];
    for (const auto& account : state["accounts"]) {
        if (account.value("name", "") == first) uuids[0] = account.value("uuid", "");
        if (account.value("name", "") == second) uuids[1] = account.value("uuid", "");
    }
    std::map<std::string, int> saves;
    for (const auto& call : state["calls"]) {
        if (call.value("action", "") != "result/save") continue;
        std::map<std::string, std::string> fields;
        for (const auto& field : call["fields"]) fields[field[0].get<std::string>()] = field[1].get<std::string>();
        const bool ours = (fields["black"] == uuids[0] && fields["white"] == uuids[1]) ||
            (fields["black"] == uuids[1] && fields["white"] == uuids[0]);
        if (ours) ++saves[fields["game_id"]];
    }
    return saves;
}

class Pair {
public:
    Pair(int index, const SoakOptions& options, online::LocalServices& services, const std::filesystem::path& folder,
         Tally& tally)
        : _index(index),
          _options(options),
          _services(services),
          _folder(folder / ("pair" + std::to_string(index))),
          _tally(tally),
          _random(options.seed * 1000003 + static_cast<std::uint64_t>(index))
    {
        std::filesystem::create_directories(_folder);
        _room = std::make_unique<online::RoomServiceProcess>(programs().roomServer, _folder / "room.log");
        for (int i = 0; i < 2; ++i) {
            online::FaultProxyOptions proxy;
            proxy.targetHost = _room->host();
            proxy.targetPort = _room->port();
            _proxies[i] = std::make_unique<FaultProxy>(proxy);
            std::string error;
            if (!_proxies[i]->start(error)) throw std::runtime_error("fault proxy: " + error);
            _names[i] = "soak" + std::to_string(index) + (i == 0 ? "a" : "b");
        }
    }

    // Plays matches while the shared counter hands them out.
    void run(std::atomic<int>& remaining)
    {
        if (!startPhones()) return;
        while (remaining.fetch_sub(1) > 0) playOne();
        for (auto& phone : _phones) phone->quit();
    }

    int uploadsSeen() const { return _uploadsSeen; }
    const std::string& name(int i) const { return _names[i]; }

private:
    bool startPhones()
    {
        for (int i = 0; i < 2; ++i) {
            _phones[i].reset();
            _phones[i] = std::make_unique<DriverPhone>(programs(), _services, _folder / ("phone" + std::to_string(i)),
                                                       _proxies[i]->port(), _names[i]);
            _phones[i]->ok("pref enableBot 0");
            std::ostringstream pace;
            pace << "speed " << _options.pace;
            _phones[i]->ok(pace.str());
        }
        for (int i = 0; i < 2; ++i) {
            const std::string error = _phones[i]->reachTop();
            if (!error.empty()) {
                problem(_names[i] + " did not reach the title: " + error + "\n" + _phones[i]->logTail(20));
                return false;
            }
        }
        return true;
    }

    void problem(const std::string& text)
    {
        std::lock_guard lock(_tally.mutex);
        _tally.problems.push_back("pair " + std::to_string(_index) + ": " + text);
    }

    // kind is tallied; detail only goes into the match's trace.
    void fault(const std::string& kind, int moves, int phone = -1, const std::string& detail = "")
    {
        _trace += " " + kind + detail + (phone >= 0 ? "(" + _names[phone] + ")" : "") + "@" + std::to_string(moves);
        std::lock_guard lock(_tally.mutex);
        ++_tally.faults;
        ++_tally.faultKinds[kind];
    }

    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(_random) < p * _options.faultRate; }
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(_random); }

    // The faults of one move, drawn at random.
    void injectAfterMove(OnlineMatch& match, int moves)
    {
        if (moves == _giveUpAt) {
            const bool dropAtFinish = chance(0.5);
            const int giver = pick(0, 1);
            fault("give-up", moves, giver);
            match.giveUpAtTurn(giver, [this, dropAtFinish, moves](OnlineMatch&) {
                if (!dropAtFinish) return;
                fault("drop at the finish", moves);
                for (auto& proxy : _proxies) proxy->cutAll();
            });
        }
        if (chance(0.03)) {
            const int phone = pick(0, 1);
            fault("cut one link", moves, phone);
            _proxies[phone]->cutAll();
        }
        if (chance(0.01)) {
            fault("cut both links", moves);
            for (auto& proxy : _proxies) proxy->cutAll();
        }
        if (chance(0.04)) {
            const int phone = pick(0, 1);
            const int ms = pick(0, 1) ? pick(20, 400) : 0;
            fault("delay", moves, phone, " " + std::to_string(ms) + " ms");
            _proxies[phone]->setDelay(Direction::Both, std::chrono::milliseconds(ms));
        }
        if (chance(0.02)) {
            const int phone = pick(0, 1);
            auto& proxy = *_proxies[phone];
            const Direction direction = pick(0, 1) ? Direction::ToServer : Direction::ToClient;
            const int ms = pick(200, 1500);
            fault("hold", moves, phone,
                  std::string(direction == Direction::ToServer ? " up " : " down ") + std::to_string(ms) + " ms");
            proxy.hold(direction, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            proxy.hold(direction, false);
        }
        if (chance(0.03)) {
            const int index = pick(0, 1);
            const int ms = pick(200, 1500);
            fault("pause", moves, index, " " + std::to_string(ms) + " ms");
            auto& phone = match.phone(index);
            phone.ok("pause");
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            phone.ok("resume");
        }
    }

    void playOne()
    {
        for (auto& proxy : _proxies) {
            proxy->setDelay(Direction::Both, 0ms);
            proxy->hold(Direction::Both, false);
        }
        _trace.clear();
        const int number = ++_matchesStarted;
        for (auto& phone : _phones)
            phone->mark("=== soak: pair " + std::to_string(_index) + ", match " + std::to_string(number) + " ===");
        _giveUpAt = std::uniform_real_distribution<double>(0, 1)(_random) < 0.25 ? pick(4, 40) : -1;
        OnlineMatch match(*_phones[0], *_phones[1], _random());
        online::MatchReport report;
        std::string error = match.meet(120s);
        if (!error.empty()) {
            // No game began: nothing to compare or count.
            problem("no match: " + error);
            {
                std::lock_guard lock(_tally.mutex);
                ++_tally.failed;
            }
            for (auto& phone : _phones) phone->quit();
            startPhones();
            return;
        }
        if (error.empty()) error = match.play([this](OnlineMatch& m, int moves) { injectAfterMove(m, moves); }, 300s);
        for (auto& proxy : _proxies) {
            proxy->setDelay(Direction::Both, 0ms);
            proxy->hold(Direction::Both, false);
        }
        if (error.empty()) error = match.readResults(report, 120s);
        // Both cards are up: the uploader has finished.
        const json state = _services.restState();
        const int uploads = gamesBetween(state, _names[0], _names[1]) - _uploadsSeen;
        _uploadsSeen += uploads;
        // The requests of match ids not seen before belong to this match.
        int requests = 0;
        for (const auto& [id, count] : savesBetween(state, _names[0], _names[1]))
            if (id.empty() || _savedIds.insert(id).second) requests += count;
        {
            std::lock_guard lock(_tally.mutex);
            ++_tally.played;
            _tally.uploads += uploads;
            _tally.requests += requests;
            if (error.empty() && report.alike()) ++_tally.alike;
            if (!error.empty()) ++_tally.failed;  // played all the same: its upload is counted
            if (uploads == 0) ++_tally.lost;
            if (uploads > 1) _tally.doubled += uploads - 1;
        }
        if (!_options.quiet) {
            std::lock_guard lock(_tally.mutex);
            std::cerr << "pair " << _index << ": " << report.moves << " moves, " << report.results[0].outcome << "/"
                      << report.results[1].outcome << ", " << uploads << " game(s) stored of " << requests
                      << " upload(s)" << (error.empty() ? "" : ", " + error) << "\n";
        }
        if (!error.empty() || !report.alike() || uploads != 1) {
            std::ostringstream text;
            text << "match " << number << ": " << (error.empty() ? "" : error + "; ");
            for (int i = 0; i < 2; ++i)
                text << _names[i] << " (" << report.results[i].myColor << ") " << report.results[i].outcome << " "
                     << report.results[i].myCount << ":" << report.results[i].otherCount << ", board "
                     << report.results[i].lastBoard << "; ";
            text << uploads << " game(s) stored of " << requests
                 << " upload(s); faults:" << (_trace.empty() ? " none" : _trace);
            problem(text.str());
        }
        if (error.empty()) error = match.goHome(60s);
        if (!error.empty()) {
            // Start both phones again from their data: the next match begins on the title.
            for (auto& phone : _phones) phone->quit();
            startPhones();
        }
    }

    int _index;
    const SoakOptions& _options;
    online::LocalServices& _services;
    std::filesystem::path _folder;
    Tally& _tally;
    std::mt19937_64 _random;
    std::unique_ptr<online::RoomServiceProcess> _room;
    std::unique_ptr<FaultProxy> _proxies[2];
    std::unique_ptr<DriverPhone> _phones[2];
    std::string _names[2];
    int _uploadsSeen = 0;
    int _giveUpAt = -1;
    int _matchesStarted = 0;
    std::string _trace;  // the faults of the match being played
    std::set<std::string> _savedIds;
};

}  // namespace

int main(int argc, char** argv)
{
    SoakOptions options;
    std::string keep;
    CLI::App app{"Rated online matches between driver phones over TCP with injected drops, lag and pauses."};
    app.set_version_flag("--version", std::string("ostrel-online-soak ") + OSTREL_VERSION);
    app.add_option("--matches", options.matches, "matches in all")->check(CLI::Range(1, 100000))->capture_default_str();
    app.add_option("--pairs", options.pairs, "pairs of phones playing at once")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    app.add_option("--seed", options.seed, "seed of the faults and the moves")->capture_default_str();
    app.add_option("--pace", options.pace, "game time per real second on the phones")
        ->check(CLI::Range(1.0, 20.0))
        ->capture_default_str();
    app.add_option("--fault-rate", options.faultRate, "scales the chance of every fault")
        ->check(CLI::Range(0.0, 10.0))
        ->capture_default_str();
    app.add_option("--keep", keep, "keep the phones' folders and logs in this folder");
    app.add_flag("--quiet", options.quiet, "no line per match on stderr");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    if (options.faultRate <= 0.0) options.faultRate = 1e-9;

    std::unique_ptr<testsupport::TempFolder> temporary;
    std::filesystem::path folder = keep;
    if (keep.empty()) {
        temporary = std::make_unique<testsupport::TempFolder>("online-soak");
        folder = temporary->path();
    }
    std::filesystem::create_directories(folder);
    const auto started = Steady::now();
    Tally tally;
    try {
        online::LocalServices services(programs(), folder / "services");
        std::vector<std::unique_ptr<Pair>> pairs;
        const int pairCount = std::min(options.pairs, options.matches);
        for (int i = 0; i < pairCount; ++i)
            pairs.push_back(std::make_unique<Pair>(i, options, services, folder, tally));
        std::atomic<int> remaining{options.matches};
        std::vector<std::thread> threads;
        for (auto& pair : pairs) threads.emplace_back([&pair, &remaining] { pair->run(remaining); });
        for (auto& thread : threads) thread.join();
        // Late uploads (after both cards showed) count as doubles or make up a loss.
        std::this_thread::sleep_for(2s);
        const json state = services.restState();
        int late = 0;
        for (auto& pair : pairs) late += gamesBetween(state, pair->name(0), pair->name(1)) - pair->uploadsSeen();
        if (late != 0) {
            tally.problems.push_back(std::to_string(late) + " game(s) reached the server after both result cards");
            tally.uploads += late;
        }
    } catch (const std::exception& error) {
        std::cerr << "ostrel-online-soak: " << error.what() << "\n";
        return 1;
    }
    const double seconds = std::chrono::duration<double>(Steady::now() - started).count();

    std::cout << "matches played:      " << tally.played << "\n"
              << "ended alike:         " << tally.alike << "\n"
              << "harness failures:    " << tally.failed << "\n"
              << "games stored:        " << tally.uploads << "\n"
              << "uploads received:    " << tally.requests << "\n"
              << "lost (no upload):    " << tally.lost << "\n"
              << "doubled (extra):     " << tally.doubled << "\n"
              << "faults injected:     " << tally.faults;
    for (const auto& [kind, count] : tally.faultKinds)
        std::cout << (kind == tally.faultKinds.begin()->first ? " (" : ", ") << kind << " " << count;
    std::cout << (tally.faultKinds.empty() ? "" : ")") << "\n"
              << "pairs, seconds:      " << std::min(options.pairs, options.matches) << ", "
              << static_cast<int>(seconds) << "\n";
    for (const auto& problem : tally.problems) std::cout << "problem: " << problem << "\n";
    const bool clean = tally.played == options.matches && tally.failed == 0 && tally.alike == tally.played &&
        tally.lost == 0 && tally.doubled == 0 && tally.uploads == tally.played;
    return clean ? 0 : 1;
}
