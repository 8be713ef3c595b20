/*
 * Checks the limits on requests in two ways. The first tests drive the counting classes directly,
 * passing the time in seconds as an argument, so minutes go by without waiting. The later ones
 * post to a real server, some from several 127.x addresses, where a throttled request gets HTTP
 * 429. The fixture's settings turn the configurable caps off with 0, so a test that needs one
 * stops the server, sets that cap and starts it again; the limit on password guesses holds without
 * such a change.
 */
#include "ServerTestSupport.hpp"

#include "server/PasswordThrottle.hpp"
#include "server/RateWindow.hpp"

#include <thread>

namespace servertest {
namespace {

using server::RateWindow;

TEST(RateWindow, CountsPerKeyOverASlidingWindow)
{
    RateWindow window(2, 60);
    EXPECT_TRUE(window.Admit("a", 100));
    EXPECT_TRUE(window.Admit("a", 130));
    // The hits at 100 and 130 fill the window. This refusal is not counted itself, or 130 and 159
    // would block the call at 160.
    EXPECT_FALSE(window.Admit("a", 159));  // two within the last 60 s
    EXPECT_TRUE(window.Admit("b", 159));  // keys are apart
    EXPECT_TRUE(window.Admit("a", 160));  // the one at 100 has left the window
    // Allows only asks: 130 is 59 s old and 160 is newer, so both still count.
    EXPECT_FALSE(window.Allows("a", 189));
    window.Record("c", 0);
    EXPECT_TRUE(window.Allows("c", 0));
    window.Clear();
    EXPECT_TRUE(window.Allows("a", 189));
}

TEST(RateWindow, ManyKeysAreSweptOut)
{
    RateWindow window(1, 10);
    for (int i = 0; i < 100000; ++i) ASSERT_TRUE(window.Admit("key" + std::to_string(i), i));
    // Only the last ten seconds' keys are still refused; the rest were forgotten.
    EXPECT_FALSE(window.Allows("key99999", 99999));
    EXPECT_TRUE(window.Allows("key0", 99999));
}

TEST(PasswordThrottle, BacksOffOneGuesserWithoutLockingOutTheOwner)
{
    using server::PasswordThrottle;
    // The times in the steps are worked out from these two values, so a change to them stops the
    // build here instead of failing steps below.
    static_assert(PasswordThrottle::FreeGuesses == 5 && PasswordThrottle::FirstWait == 2);
    PasswordThrottle throttle;
    // From the fifth admitted guess on, each sets a wait twice as long as the last: until 2, 6, 14
    // and then 30. A refusal does not lengthen it, since 5 is refused and 6 admitted.
    const struct {
        const char* account;
        const char* source;
        std::int64_t at;
        bool admitted;
    } steps[] = {
        {"a", "guesser", 0, true},
        {"a", "guesser", 0, true},
        {"a", "guesser", 0, true},
        {"a", "guesser", 0, true},
        {"a", "guesser", 0, true},  // the free tries
        {"a", "guesser", 1, false},  // now it waits 2 s
        {"a", "owner", 1, true},  // another source at the same account is not held up
        {"b", "guesser", 1, true},  // nor the guesser at another account
        {"a", "guesser", 2, true},  // the wait is over; the next one is 4 s
        {"a", "guesser", 5, false},
        {"a", "guesser", 6, true},  // then 8 s
        {"a", "guesser", 13, false},
        {"a", "guesser", 14, true},  // then 16 s
        {"a", "guesser", 14 + PasswordThrottle::LongestWait, true},  // quiet long enough: afresh
    };
    for (const auto& step : steps) {
        EXPECT_EQ(throttle.Admit(step.account, step.source, step.at), step.admitted)
            << step.account << " from " << step.source << " at " << step.at;
    }
    // The loop starts at 1 because the last step above was already the first of five new free
    // guesses; four more use them up.
    for (int i = 1; i < PasswordThrottle::FreeGuesses; ++i) EXPECT_TRUE(throttle.Admit("a", "guesser", 1000));
    EXPECT_FALSE(throttle.Admit("a", "guesser", 1000));
    throttle.Succeeded("a", "guesser");  // the right password was among them
    EXPECT_TRUE(throttle.Admit("a", "guesser", 1000));
}

TEST(PasswordThrottle, OneSourceGetsAFewTriesAMinuteOverAllAccounts)
{
    using server::PasswordThrottle;
    PasswordThrottle throttle;
    // A new account each time keeps the per-account wait out of it, so the refusal at 159 comes
    // from the source's total, counted over 60 s from 100.
    for (std::size_t i = 0; i < PasswordThrottle::PerSourcePerMinute; ++i) {
        EXPECT_TRUE(throttle.Admit("account" + std::to_string(i), "sweeper", 100)) << i;
    }
    EXPECT_FALSE(throttle.Admit("fresh", "sweeper", 159));
    EXPECT_TRUE(throttle.Admit("fresh", "elsewhere", 159));
    EXPECT_TRUE(throttle.Admit("fresh", "sweeper", 160));
}

using Throttle = ServerTest;

Reply Recover(TestClient& client, const Player& player, const std::string& pass)
{
    return client.Post("/v1/users/recovery_token", {{"uuid", player.uuid}, {"pass", pass}});
}

// Guesses sent at once are each counted before their password is checked; the owner, from
// another address, is not locked out by them.
TEST_F(Throttle, GuessesSentAtOnceGetNoMoreChecksThanGuessesInARow)
{
    const Player victim = Register("victim");
    constexpr int Guesses = 32;
    std::vector<Reply> replies(Guesses);
    std::vector<std::thread> guessers;
    for (int i = 0; i < Guesses; ++i) {
        guessers.emplace_back([&, i] {
            // The threads connect from one address and so count as one source; each has its own
            // client and writes its own slot, so no lock is needed.
            TestClient client(_server->Port(), "127.0.0.2");
            replies[static_cast<std::size_t>(i)] = Recover(client, victim, "guess" + std::to_string(i));
        });
    }
    for (std::thread& guesser : guessers) guesser.join();
    int checked = 0, throttled = 0;
    for (const Reply& reply : replies) {
        // Failed() means the password was checked and was wrong, 429 that it was not looked at: 5
        // and 27 of the 32.
        if (reply.Failed()) ++checked;
        if (reply.status == 429) ++throttled;
    }
    EXPECT_EQ(checked, server::PasswordThrottle::FreeGuesses);
    EXPECT_EQ(throttled, Guesses - server::PasswordThrottle::FreeGuesses);

    TestClient owner(_server->Port(), "127.0.0.3");
    EXPECT_TRUE(Recover(owner, victim, victim.pass).Succeeded());
    TestClient guesser(_server->Port(), "127.0.0.2");
    // Even the right password is refused here: the throttle decides before the check, and the
    // owner's success did not clear this address's count.
    EXPECT_EQ(Recover(guesser, victim, victim.pass).status, 429);
}

TEST_F(Throttle, RegistrationsPerSourceAndInAll)
{
    StopServer();
    server::ServerSettings settings = Settings();
    settings.throttles.registrationsPerSourcePerMinute = 3;
    settings.throttles.registrationsPerMinute = 5;
    StartServer(settings);
    const Fields form{{"name", "n"}, {"gender", "1"}, {"pass", "p"}};
    TestClient first(_server->Port(), "127.0.0.2"), second(_server->Port(), "127.0.0.3");
    // The second address gets only two of its own three, as they bring the total to five. The
    // refused fourth try does not count, or the second would get just one.
    const struct {
        TestClient* client;
        int status;
    } steps[] = {
        {&first, 200},  {&first, 200},  {&first, 200},  {&first, 429},  // one address's cap
        {&second, 200}, {&second, 200}, {&second, 429},  // the cap over all addresses
    };
    for (const auto& step : steps) {
        const Reply reply = step.client->Post("/v1/users/register", form);
        EXPECT_EQ(reply.status, step.status) << reply.body;
        if (step.status == 429) {
            EXPECT_EQ(reply.json.value("status", ""), "failed");
        }
    }
    EXPECT_EQ(State()["accounts"].size(), 1u + 5u);  // the bot and the five admitted
}

TEST_F(Throttle, ResultsAgainstOnePlayerFromAllOpponents)
{
    StopServer();
    server::ServerSettings settings = Settings();
    settings.throttles.resultsAgainstPlayerPerMinute = 2;
    StartServer(settings);
    const Player victim = Register("victim");
    const auto lossOf = [this](const Player& by, const std::string& loser) {
        // The poster plays black and wins.
        return Client().Post("/v1/result/save",
                             {{"black", by.uuid}, {"white", loser}, {"record", "f5"}, {"result", "1"}}, by.token);
    };
    std::vector<Player> opponents;
    // A different opponent posts each loss, so the cap must count by the player who loses, not by
    // who posts.
    for (int i = 0; i < 3; ++i) opponents.push_back(Register("fresh" + std::to_string(i)));
    EXPECT_TRUE(lossOf(opponents[0], victim.uuid).Succeeded());
    EXPECT_TRUE(lossOf(opponents[1], victim.uuid).Succeeded());
    const double rate = Account(victim.uuid)["rate"].get<double>();
    const Reply refused = lossOf(opponents[2], victim.uuid);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.json.value("status", ""), "failed");
    EXPECT_EQ(Account(victim.uuid)["rate"].get<double>(), rate);
    // The victim's own results, and everyone's against the bot, are not held up.
    EXPECT_TRUE(lossOf(victim, opponents[2].uuid).Succeeded());
    // Three wins in a row go past the cap of 2, so the bot is exempt.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(lossOf(opponents[2], "BotUuid").Succeeded());
    // Two losses for the victim, one win for it and three games against the bot; the refused one
    // is missing.
    EXPECT_EQ(GameCount(), 6u);
}

TEST_F(Throttle, OnePairPostsAFewResultsAMinute)
{
    StopServer();
    server::ServerSettings settings = Settings();
    // Takes the count from a default RestThrottles, so the test follows that value; the other caps
    // stay off.
    settings.throttles.resultsPerPairPerMinute = server::RestThrottles().resultsPerPairPerMinute;
    StartServer(settings);
    const Player attacker = Register("attacker");
    const Player victim = Register("victim");
    const Player third = Register("third");
    const auto post = [this, &attacker](const std::string& black, const std::string& white) {
        return Client().Post("/v1/result/save", {{"black", black}, {"white", white}, {"record", "f5"}, {"result", "1"}},
                             attacker.token);
    };
    for (int i = 0; i < settings.throttles.resultsPerPairPerMinute; ++i) {
        // Either colour counts for the same pair.
        EXPECT_TRUE(i % 2 == 0 ? post(attacker.uuid, victim.uuid).Succeeded()
                               : post(victim.uuid, attacker.uuid).Succeeded());
    }
    const Reply refused = post(attacker.uuid, victim.uuid);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.json.value("status", ""), "failed");
    EXPECT_EQ(GameCount(), static_cast<std::size_t>(settings.throttles.resultsPerPairPerMinute));
    // Another pair is not held up.
    EXPECT_TRUE(post(attacker.uuid, third.uuid).Succeeded());
}

}  // namespace
}  // namespace servertest
