/*
 * Eight client threads upload games to one server at the same time, and the outcome is compared
 * with a serial replay of each client's games. Besides the bot, a thread touches only its own two
 * accounts, so the order in which threads interleave cannot change the expected numbers. The
 * threads only count failures; the database and the ratings are checked after all of them have
 * been joined.
 */
#include "ServerTestSupport.hpp"

#include "game/rating/RatingRule.hpp"

#include <atomic>
#include <thread>

namespace servertest {
namespace {

using Concurrency = ServerTest;

// Each client plays its own account against the bot and its own partner, so every rating is
// known exactly even though all clients upload at the same time.
TEST_F(Concurrency, SimultaneousUploadsAreAllCountedOnce)
{
    constexpr int Clients = 8;
    constexpr int GamesEach = 25;
    std::vector<Player> players, partners;
    for (int i = 0; i < Clients; ++i) {
        players.push_back(Register("p" + std::to_string(i)));
        partners.push_back(Register("q" + std::to_string(i)));
    }
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < Clients; ++i) {
        // The index is captured by value because the loop changes it while threads run. The rest
        // is captured by reference, which holds because the vectors no longer change and the join
        // comes before they go out of scope.
        threads.emplace_back([&, i] {
            TestClient client(_server->Port());
            const Player& me = players[i];
            for (int game = 0; game < GamesEach; ++game) {
                // Games 0, 2, ... 24 go to the bot and the odd ones to the partner: 13 and 12 of
                // the 25.
                const bool vsBot = game % 2 == 0;
                const Reply saved = client.Post("/v1/result/save",
                                                {{"black", me.uuid},
                                                 {"white", vsBot ? "BotUuid" : partners[i].uuid},
                                                 {"record", "f5d6"},
                                                 {"result", std::to_string(game % 3 + 1)}},
                                                me.token);
                const Reply ranking = client.Post("/v1/ranking/get", {{"type", "0"}, {"range", "100"}}, me.token);
                if (!saved.Succeeded() || !ranking.Succeeded()) ++failures;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);

    const auto state = State();
    EXPECT_EQ(state["games"].size(), static_cast<std::size_t>(Clients * GamesEach));
    for (int i = 0; i < Clients; ++i) {
        float mine = 1500, partner = 1500;
        for (int game = 0; game < GamesEach; ++game) {
            const int result = game % 3 + 1;
            // The replay keeps the bot at 1500 in every game, while the partner's rating moves.
            const float other = game % 2 == 0 ? 1500.0f : partner;
            // Held back in a separate variable because the partner's update on the next line must
            // still see this player's rating from before the game.
            const float next = Rating::RateAfterMatch(mine, other, result == 1);
            if (game % 2 != 0) partner = Rating::RateAfterMatch(partner, mine, result == 2);
            mine = next;
        }
        const auto me = Account(players[i].uuid);
        // Exact float equality works because the replay applies the same rule in the order this
        // client uploaded its games.
        EXPECT_EQ(me["rate"].get<float>(), mine) << i;
        EXPECT_EQ(me["win"].get<int>() + me["lose"].get<int>() + me["even"].get<int>(), GamesEach);
        EXPECT_EQ(Account(partners[i].uuid)["rate"].get<float>(), partner) << i;
    }
}

}  // namespace
}  // namespace servertest
