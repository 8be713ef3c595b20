#include "ServerTestSupport.hpp"

#include "server/RateWindow.hpp"
#include "server/RestService.hpp"

namespace servertest {
namespace {

using server::RateWindow;
using server::RestService;

TEST(RateWindow, CountsPerKeyOverASlidingWindow)
{
    RateWindow window(2, 60);
    EXPECT_TRUE(window.Admit("a", 100));
    EXPECT_TRUE(window.Admit("a", 130));
    EXPECT_FALSE(window.Admit("a", 159));  // two within the last 60 s
    EXPECT_TRUE(window.Admit("b", 159));  // keys are apart
    EXPECT_TRUE(window.Admit("a", 160));  // the one at 100 has left the window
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

using Throttle = ServerTest;

TEST_F(Throttle, WrongPasswordsLockOneAccountThenEveryAccount)
{
    const Player victim = Register("victim");
    const auto recover = [this](const Player& player, const std::string& pass) {
        return Client().Post("/v1/users/recovery_token", {{"uuid", player.uuid}, {"pass", pass}});
    };
    for (std::size_t i = 0; i < RestService::MaxFailedPassPerAccount; ++i) {
        EXPECT_TRUE(recover(victim, "guess" + std::to_string(i)).Failed());
    }
    // Locked: even the right password is not checked now, and the token stays.
    const Reply locked = recover(victim, victim.pass);
    EXPECT_EQ(locked.status, 429);
    EXPECT_EQ(locked.json.value("status", ""), "failed");
    EXPECT_TRUE(Client().Post("/v1/users/login", {{"uuid", victim.uuid}}, victim.token).Succeeded());

    // Other accounts are not locked by it ...
    const Player other = Register("other");
    EXPECT_TRUE(recover(other, other.pass).Succeeded());
    // ... until the wrong guesses over all accounts reach their own cap.
    std::size_t failed = RestService::MaxFailedPassPerAccount;
    for (int round = 0; failed < RestService::MaxFailedPassInAll; ++round) {
        const Player target = Register("t" + std::to_string(round));
        for (std::size_t i = 0; i < RestService::MaxFailedPassPerAccount && failed < RestService::MaxFailedPassInAll;
             ++i, ++failed) {
            EXPECT_TRUE(recover(target, "wrong").Failed());
        }
    }
    const Player late = Register("late");
    EXPECT_EQ(recover(late, late.pass).status, 429);
}

TEST_F(Throttle, OnePairPostsAFewResultsAMinute)
{
    StopServer();
    server::ServerSettings settings = Settings();
    settings.resultsPerPairPerMinute = server::ServerSettings().resultsPerPairPerMinute;
    StartServer(settings);
    const Player attacker = Register("attacker");
    const Player victim = Register("victim");
    const Player third = Register("third");
    const auto post = [this, &attacker](const std::string& black, const std::string& white) {
        return Client().Post("/v1/result/save", {{"black", black}, {"white", white}, {"record", "f5"}, {"result", "1"}},
                             attacker.token);
    };
    for (int i = 0; i < settings.resultsPerPairPerMinute; ++i) {
        // Either colour counts for the same pair.
        EXPECT_TRUE(i % 2 == 0 ? post(attacker.uuid, victim.uuid).Succeeded()
                               : post(victim.uuid, attacker.uuid).Succeeded());
    }
    const Reply refused = post(attacker.uuid, victim.uuid);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.json.value("status", ""), "failed");
    EXPECT_EQ(GameCount(), static_cast<std::size_t>(settings.resultsPerPairPerMinute));
    // Another pair is not held up.
    EXPECT_TRUE(post(attacker.uuid, third.uuid).Succeeded());
}

}  // namespace
}  // namespace servertest
