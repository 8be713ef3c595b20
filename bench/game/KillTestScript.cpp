/*
 * Builds a repeatable list of practice and bot games from one seed, together with the progress
 * expected after each. Parent and child construct it separately and rely on equal results, so the
 * order of the random draws matters.
 */
#include "KillTestScript.hpp"

#include "game/result/PracticeStars.hpp"
#include "tests/support/RandomGame.hpp"

#include <random>
#include <set>
#include <stdexcept>

namespace killtest {

Script::Script(unsigned seed, int games)
{
    std::mt19937 random(seed);
    Progress progress;
    // Entry n is the progress after n games, so the list is one longer than the games.
    _progress.push_back(progress);
    std::set<std::string> moveStrings;
    for (int i = 0; i < games; ++i) {
        ScriptedGame game;
        game.index = i;
        game.practice = random() % 3 == 0;
        const unsigned gameSeed = static_cast<unsigned>(random());
        const bool wantWin = random() % 6 != 0;
        // A trial game finds the winner, so that the player's colour can be chosen to win or lose.
        // The real game repeats the same seed.
        const auto probe = testsupport::PlayRandomGame(gameSeed, GridState::Black, "", "");
        const GridState winner = probe->RecordData().winnerColor();
        GridState me = random() % 2 == 0 ? GridState::Black : GridState::White;
        if (winner != GridState::None) me = wantWin ? winner : testsupport::Opposite(winner);
        if (game.practice) {
            game.level = progress.openedLevel;
            game.recorder = testsupport::PlayRandomGame(gameSeed, me, "", "AI");
            if (me == winner) {
                // A win at the newest level opens the next, 4 to 5 for example, up to 100.
                if (game.level == progress.openedLevel && progress.openedLevel < 100) ++progress.openedLevel;
                int black = 0;
                int white = 0;
                game.recorder->RecordData().CountStoneAtEnd(black, white);
                const int stars = GameMain::GameProcess::OutGame::StarsFor(me == GridState::Black ? black : white);
                int& kept = progress.stars[game.level];
                if (kept < stars) kept = stars;
            }
        } else {
            game.recorder = testsupport::PlayRandomGame(gameSeed, me, "BotUuid", "Bot");
            // The parent identifies bot games by their moves, so duplicates would hide a loss.
            if (!moveStrings.insert(game.MoveString()).second)
                throw std::runtime_error("the script holds the same bot game twice; choose another seed");
        }
        _games.push_back(std::move(game));
        _progress.push_back(progress);
    }
}

}  // namespace killtest
