// Online matches between two real `ostrel --driver` processes over TCP: one local
// REST server and one room service, each phone reaching the room service through a
// fault proxy of its own, both accounts registered through the start-up chain. The
// phones meet through the title's online button, play random legal moves, and both
// must show the same result while the server holds exactly one game of theirs with
// the rating change of the rule. Game time runs several times faster than real time.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "game/rating/RatingRule.hpp"
#include "tests/support/TempFolder.hpp"
#include "tools/online/FaultProxy.hpp"
#include "tools/online/OnlineMatch.hpp"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using online::Direction;
using online::DriverPhone;
using online::FaultProxy;
using online::MatchReport;
using online::OnlineMatch;

constexpr auto kMeetLimit = 90s;
constexpr auto kPlayLimit = 180s;
constexpr auto kResultLimit = 90s;

online::Programs programs()
{
    return {OSTREL_APP_EXECUTABLE, OSTREL_SERVER_EXECUTABLE, OSTREL_ROOM_SERVER_EXECUTABLE};
}

// The account of a player by its registered name; null when there is none.
json accountNamed(const json& state, const std::string& name)
{
    for (const auto& account : state["accounts"])
        if (account.value("name", "") == name) return account;
    return {};
}

class OnlineDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _services = std::make_unique<online::LocalServices>(programs(), _folder.path() / "services");
        for (int i = 0; i < 2; ++i) {
            online::FaultProxyOptions options;
            options.targetHost = _services->roomHost();
            options.targetPort = _services->roomPort();
            _proxies[i] = std::make_unique<FaultProxy>(options);
            std::string error;
            ASSERT_TRUE(_proxies[i]->start(error)) << error;
        }
    }

    void TearDown() override
    {
        if (HasFailure())
            for (auto& phone : _phones)
                if (phone) ADD_FAILURE() << phone->name() << "'s log ends:\n" << phone->logTail(60);
    }

    // Both phones started, registered and on the title, bot matches as asked.
    void StartPhones(bool enableBot = false, int count = 2)
    {
        const char* names[] = {"あかね", "そうた"};
        for (int i = 0; i < count; ++i) {
            _phones[i] = std::make_unique<DriverPhone>(
                programs(), *_services, _folder.path() / ("phone" + std::to_string(i)), _proxies[i]->port(), names[i]);
            ASSERT_TRUE(_phones[i]->ok(std::string("pref enableBot ") + (enableBot ? "1" : "0")));
            ASSERT_TRUE(_phones[i]->ok("speed 4"));
        }
        for (int i = 0; i < count; ++i) {
            const std::string error = _phones[i]->reachTop();
            ASSERT_EQ(error, "") << _phones[i]->name();
        }
    }

    OnlineMatch Match() { return OnlineMatch(*_phones[0], *_phones[1], 20261230); }

    // One game on the server between the two accounts, its result and both ratings as the rule gives them.
    void ExpectOneRatedGame(const MatchReport& report)
    {
        const std::string winner = report.winner();
        ASSERT_NE(winner, "") << "the phones disagree";
        // The uploader may still be finishing when the loser's card shows.
        json state;
        json games = json::array();
        for (int tries = 0; tries < 100; ++tries) {
            state = _services->restState();
            games = state["games"];
            if (!games.empty()) break;
            std::this_thread::sleep_for(100ms);
        }
        ASSERT_EQ(games.size(), 1u) << state.dump();
        const json& game = games[0];
        json accounts[2];
        for (int i = 0; i < 2; ++i) accounts[i] = accountNamed(state, _phones[i]->name());
        ASSERT_FALSE(accounts[0].is_null() || accounts[1].is_null()) << state.dump();
        const int black = report.results[0].myColor == "Black" ? 0 : 1;
        EXPECT_EQ(game["black"], accounts[black]["uuid"]);
        EXPECT_EQ(game["white"], accounts[1 - black]["uuid"]);
        EXPECT_EQ(game["result"], winner == "Black" ? 1 : winner == "White" ? 2 : 3);
        const float blackBefore = game["black_rate_before"];
        const float whiteBefore = game["white_rate_before"];
        EXPECT_EQ(game["black_rate_after"].get<float>(),
                  Rating::RateAfterMatch(blackBefore, whiteBefore, winner == "Black"));
        EXPECT_EQ(game["white_rate_after"].get<float>(),
                  Rating::RateAfterMatch(whiteBefore, blackBefore, winner == "White"));
        EXPECT_EQ(accounts[black]["rate"].get<float>(), game["black_rate_after"].get<float>());
        EXPECT_EQ(accounts[1 - black]["rate"].get<float>(), game["white_rate_after"].get<float>());
        const int won = winner == "None" ? -1 : (winner == report.results[0].myColor ? 0 : 1);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(accounts[i]["win"], won == i ? 1 : 0) << i;
            EXPECT_EQ(accounts[i]["lose"], won == 1 - i ? 1 : 0) << i;
            EXPECT_EQ(accounts[i]["even"], won == -1 ? 1 : 0) << i;
        }
    }

    // Meets, plays with the faults of onMove, reads both cards and checks the server.
    MatchReport PlayMatch(OnlineMatch& match, const std::function<void(OnlineMatch&, int)>& onMove = {})
    {
        MatchReport report;
        EXPECT_EQ(match.meet(kMeetLimit), "");
        if (HasFailure()) return report;
        EXPECT_EQ(match.play(onMove, kPlayLimit), "");
        if (HasFailure()) return report;
        EXPECT_EQ(match.readResults(report, kResultLimit), "");
        if (HasFailure()) return report;
        EXPECT_TRUE(report.alike()) << report.results[0].outcome << " " << report.results[0].myCount << ":"
                                    << report.results[0].otherCount << " / " << report.results[1].outcome << " "
                                    << report.results[1].myCount << ":" << report.results[1].otherCount;
        ExpectOneRatedGame(report);
        return report;
    }

    testsupport::TempFolder _folder{"online-driver"};
    std::unique_ptr<online::LocalServices> _services;
    std::unique_ptr<FaultProxy> _proxies[2];
    std::unique_ptr<DriverPhone> _phones[2];
};

// Polls the phone's game scene until the game is over there (or the scene is gone).
bool WaitForTheEnd(DriverPhone& phone, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        const json facts = phone.ask("game");
        if (facts.is_null()) return false;
        if (!facts.value("ok", false) || facts.value("finished", false)) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

TEST_F(OnlineDriverTest, TwoPhonesMatchAndPlayToTheEnd)
{
    StartPhones();
    auto match = Match();
    const MatchReport report = PlayMatch(match);
    if (HasFailure()) return;
    EXPECT_GT(report.moves, 20) << "a whole game";
    // Again from the result card's home button: a second match between the same phones.
    ASSERT_EQ(match.goHome(60s), "");
}

TEST_F(OnlineDriverTest, AGiveUpEndsTheGameForTheOther)
{
    StartPhones();
    auto match = Match();
    const MatchReport report = PlayMatch(match, [](OnlineMatch& m, int moves) {
        if (moves == 6) m.giveUpAtTurn(0);
    });
    if (HasFailure()) return;
    EXPECT_EQ(report.results[0].outcome, "Lose");
    EXPECT_LT(report.moves, 20);
}

TEST_F(OnlineDriverTest, APauseAndResumeAndADropWithRejoinLetTheGameGoOn)
{
    StartPhones();
    auto match = Match();
    const MatchReport report = PlayMatch(match, [this](OnlineMatch& m, int moves) {
        if (moves == 6) {
            // The creator of the room, the master, goes to the background for 4 s of game time.
            ASSERT_TRUE(m.phone(0).ok("pause"));
            std::this_thread::sleep_for(1s);
            ASSERT_TRUE(m.phone(0).ok("resume"));
        }
        if (moves == 14) {
            EXPECT_EQ(_proxies[1]->cutAll(), 1u) << "the second phone's link is cut";
        }
        if (moves == 22) {
            // Both links cut at once.
            _proxies[0]->cutAll();
            _proxies[1]->cutAll();
        }
    });
    if (HasFailure()) return;
    EXPECT_GT(report.moves, 30) << "the game went on to its end";
    EXPECT_GE(_proxies[0]->counts().accepted, 2u) << "the first phone rejoined";
    EXPECT_GE(_proxies[1]->counts().accepted, 3u) << "the second phone rejoined twice";
}

TEST_F(OnlineDriverTest, AMasterThatGoesAwayMidGameLeavesTheUploadToTheOther)
{
    StartPhones();
    auto match = Match();
    PlayMatch(match, [](OnlineMatch& m, int moves) {
        if (moves != 6) return;
        // The room's creator drops out for a moment: the other phone becomes master and keeps the role.
        ASSERT_TRUE(m.phone(0).ok("pause"));
        std::this_thread::sleep_for(1s);
        ASSERT_TRUE(m.phone(0).ok("resume"));
    });
    if (HasFailure()) return;
    const json state = _services->restState();
    const json second = accountNamed(state, _phones[1]->name());
    int saves = 0;
    for (const auto& call : state["calls"]) {
        if (call.value("action", "") != "result/save" || call.value("http_status", 0) != 200) continue;
        ++saves;
        EXPECT_EQ(call["token_owner"], second["uuid"]) << "the new master uploads";
    }
    EXPECT_EQ(saves, 1);
}

TEST_F(OnlineDriverTest, AnAbsenceOf20SecondsForfeitsTheGame)
{
    StartPhones();
    auto match = Match();
    const MatchReport report = PlayMatch(match, [](OnlineMatch& m, int moves) {
        if (moves != 6) return;
        m.setMoving(0, false);
        ASSERT_TRUE(m.phone(0).ok("pause"));
        // 20 s of the other phone's game time, then it wins; the first learns it once back.
        EXPECT_TRUE(WaitForTheEnd(m.phone(1), 60s));
        ASSERT_TRUE(m.phone(0).ok("resume"));
    });
    if (HasFailure()) return;
    EXPECT_EQ(report.results[0].outcome, "Lose");
    EXPECT_EQ(report.results[1].outcome, "Win");
}

// The master writes the clocks every frame and the room echoes nothing back to it; its opponent
// thinks for a minute of real time (many of the link's silence limits) and says nothing.
TEST_F(OnlineDriverTest, AMinuteOfThinkingDropsNeitherLink)
{
    StartPhones();
    auto match = Match();
    PlayMatch(match, [this](OnlineMatch& m, int moves) {
        if (moves != 4) return;
        int master = -1;
        for (int i = 0; i < 2; ++i)
            if (m.phone(i).ask("game").value("master", false)) master = i;
        ASSERT_NE(master, -1);
        const int thinker = 1 - master;
        // Game time as real time, so the thinker's clock keeps most of its 300 s.
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(m.phone(i).ok("speed 1"));
        m.setMoving(thinker, false);
        std::this_thread::sleep_for(60s);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(m.phone(i).ask("game").value("master", false), i == master) << _phones[i]->name();
            ASSERT_TRUE(m.phone(i).ok("speed 4"));
        }
        m.setMoving(thinker, true);
    });
    if (HasFailure()) return;
    for (const auto& phone : _phones) {
        EXPECT_EQ(phone->logCount("Disconnected."), 0u) << phone->name();
        EXPECT_EQ(phone->logCount("Force End."), 0u) << phone->name() << ": the game ends on the board";
    }
}

TEST_F(OnlineDriverTest, AClockThatRunsOutEndsTheGameForTheOther)
{
    StartPhones();
    auto match = Match();
    const MatchReport report = PlayMatch(match, [](OnlineMatch& m, int moves) {
        if (moves != 4) return;
        // The first phone stays but moves no more: its 300 s run out (game time 20 times real).
        m.setMoving(0, false);
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(m.phone(i).ok("speed 20"));
    });
    if (HasFailure()) return;
    EXPECT_EQ(report.results[0].outcome, "Lose");
    EXPECT_EQ(report.results[1].outcome, "Win");
}

TEST_F(OnlineDriverTest, ADropDuringTheFinishStillEndsAlikeWithOneUpload)
{
    StartPhones();
    auto match = Match();
    const MatchReport report = PlayMatch(match, [this](OnlineMatch& m, int moves) {
        if (moves != 8) return;
        m.giveUpAtTurn(1, [this](OnlineMatch&) {
            // Right after the give-up, while the phones write the result and wait for each other.
            _proxies[0]->cutAll();
            _proxies[1]->cutAll();
        });
    });
    if (HasFailure()) return;
    EXPECT_EQ(report.results[1].outcome, "Lose");
}

TEST_F(OnlineDriverTest, ALonePhoneGetsTheBotAfterTheWaitAndPlaysToTheResult)
{
    StartPhones(true, 1);
    DriverPhone& phone = *_phones[0];
    ASSERT_TRUE(phone.tapWhenReachable("Top/Online", 30s).value("ok", false));
    json facts;
    for (int tries = 0; tries < 600; ++tries) {
        facts = phone.ask("game");
        if (facts.value("ok", false)) break;
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(facts.value("mode", ""), "BotMatch") << facts.dump();
    std::mt19937 random(7);
    int moves = 0;
    for (int rounds = 0; rounds < 20000; ++rounds) {
        facts = phone.ask("game");
        if (!facts.value("ok", false)) break;
        if (facts.value("myTurn", false) && !facts["legal"].empty()) {
            const auto& legal = facts["legal"];
            ASSERT_TRUE(phone.ok("square " + std::to_string(legal[random() % legal.size()].get<int>())));
            phone.ask("frames 2");
            ++moves;
        }
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_GT(moves, 5);
    bool shown = false;
    for (int tries = 0; tries < 600 && !shown; ++tries) {
        const json state = phone.ask("state");
        for (const char* outcome : {"Win", "Lose", "Draw"})
            if (!DriverPhone::text(state, std::string("Result/Display/Card/") + outcome + "/Text").empty())
                shown = true;
        if (!shown) std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(shown) << "the result card";
    const json state = _services->restState();
    ASSERT_EQ(state["games"].size(), 1u) << state.dump();
    const json& game = state["games"][0];
    const json me = accountNamed(state, phone.name());
    EXPECT_TRUE((game["black"] == "BotUuid" && game["white"] == me["uuid"]) ||
                (game["white"] == "BotUuid" && game["black"] == me["uuid"]))
        << game.dump();
}

}  // namespace
