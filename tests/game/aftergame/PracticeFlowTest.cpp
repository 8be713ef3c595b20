// A practice game from end to end through the UI driver, as a person plays
// it: the level select starts level 1, the user wins it, the result shows the
// win, the stars and the opened level, the replay steps through every move
// and back, and the next level starts; the level select then shows the stars
// and the opened level.
#include "AfterGameFixture.hpp"
#include "foundation/SceneNames.hpp"

#include "game/board/BoardProcess.hpp"
#include "game/core/GameSingleton.hpp"
#include "game/flow/GameFlow.hpp"
#include "game/outgame/SingleOutGameProcess.hpp"
#include "game/result/PracticeStars.hpp"
#include "game/savedata/LoadDataContainer.hpp"

namespace aftergame {
namespace {

class PracticeFlowTest : public AfterGamePhone {
protected:
    GameMain::GameSingleton* Root() { return GameMain::GameSingleton::Instance(phone.context()); }

    // Corners first, then the move that flips most (level 1 always plays its worst move, so this wins).
    int ChooseMove(const GameBoard& live, GridState me)
    {
        int best = -1;
        int bestScore = -1;
        for (int square = 0; square < 64; ++square) {
            GameBoard scratch;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) scratch.gridInfos()[y][x].SetState(live.gridInfos()[y][x].State());
            std::vector<GridPoint> flips;
            if (!scratch.PutGrid(GridPoint(square % 8, square / 8), me, flips)) continue;
            const bool corner = square == 0 || square == 7 || square == 56 || square == 63;
            const int score = static_cast<int>(flips.size()) + (corner ? 100 : 0);
            if (score > bestScore) {
                bestScore = score;
                best = square;
            }
        }
        return best;
    }

    // Plays the user's side to the end; the board as the game left it.
    Position PlayToTheEnd()
    {
        Position final{};
        for (int turn = 0; turn < 80; ++turn) {
            const bool ready = StepUntil(
                [&] {
                    auto* root = Root();
                    return root != nullptr &&
                        (root->GameFlow().IsFinished() || root->GameFlow().NowPlayer() == &root->GameFlow().MyPlayer());
                },
                20000);
            EXPECT_TRUE(ready);
            auto& flow = Root()->GameFlow();
            if (flow.IsFinished()) break;
            const int square = ChooseMove(Root()->BoardProcess().Board(), flow.MyColor());
            EXPECT_GE(square, 0);
            EXPECT_TRUE(ui.tap(GameMain::Scene::SquarePath(square))) << ui.lastRefusal();
            phone.step();
        }
        const auto& board = Root()->BoardProcess().Board();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) final[y][x] = board.gridInfos()[y][x].State();
        return final;
    }
};

TEST_F(PracticeFlowTest, LevelSelectGameResultReplayNextLevelAndBack)
{
    phone.loadScene(SceneNames::LevelSelect);
    phone.step();
    ASSERT_TRUE(ui.tap("Canvas/Pane/Button0/Open")) << ui.lastRefusal();
    ASSERT_TRUE(StepUntil([&] { return SceneLoaded("GameMain") && Root() != nullptr; }));
    const Position played = PlayToTheEnd();

    ASSERT_TRUE(StepUntil([&] { return SceneLoaded("ViewGame") && !SceneLoaded("GameMain"); }, 600));
    phone.step(2);
    const auto recorder = phone.run([] { return DataContainer::RecordDataContainerSingleton::instance()->recorder(); });
    const auto moves = recorder->RecordData().GetPutGridArray();
    const int last = static_cast<int>(moves.size()) - 1;
    ASSERT_EQ(recorder->RecordData().winnerColor(), GridState::Black) << Describe(played);

    // The result: a win, the stars this game earned, level 2 opened, next level usable.
    const std::string card = "Result/Display/Card/";
    EXPECT_TRUE(ui.isActive(card + "Win"));
    EXPECT_FALSE(ui.isActive(card + "Lose"));
    int own = 0;
    for (const auto& row : played)
        for (GridState cell : row) own += cell == GridState::Black;
    EXPECT_EQ(ui.text(card + "MyCount"), std::to_string(own) + "枚");
    const int stars = GameMain::GameProcess::OutGame::StarsFor(own);
    EXPECT_FLOAT_EQ(ui.widget<platform::Image>(card + "Practice/Stars/Full").fillAmount(), stars / 3.0f);
    EXPECT_TRUE(ui.isActive(card + "Practice/Unlock"));
    EXPECT_EQ(ui.text(card + "Practice/Unlock"), "Level 2 が解放されました");
    EXPECT_TRUE(ui.interactable(card + "SingleMenu/Next"));
    EXPECT_EQ(ui.text(card + "OtherName"), "AI:Level1");

    // The replay from the first move: every step forward and back is the recorded game's board.
    ASSERT_TRUE(ui.tap(card + "SingleMenu/Replay")) << ui.lastRefusal();
    phone.step();
    ASSERT_FALSE(ui.isActive("Result"));
    ASSERT_EQ(Shown(), RulesPosition(moves, 0));
    for (int i = 0; i <= last; ++i) {
        ASSERT_TRUE(ui.tap("Canvas/Controls/Next")) << ui.lastRefusal();
        phone.step();
        ASSERT_EQ(Shown(), RulesPosition(moves, i + 1)) << "after move " << i;
        ASSERT_EQ(ui.text("Canvas/Controls/Turn"), std::to_string(i + 1));
    }
    EXPECT_EQ(Shown(), played) << "the last step is the board the game ended on";
    for (int i = last - 1; i >= -1; --i) {
        ASSERT_TRUE(ui.tap("Canvas/Controls/Prev"));
        phone.step();
        ASSERT_EQ(Shown(), RulesPosition(moves, i + 1)) << "back at move " << i;
    }
    ASSERT_TRUE(ui.tap("Canvas/Controls/Return"));
    phone.step();
    ASSERT_TRUE(ui.isActive("Result/Display"));

    // Next level: level 2 starts.
    ASSERT_TRUE(ui.tap(card + "SingleMenu/Next")) << ui.lastRefusal();
    ASSERT_TRUE(StepUntil([&] { return SceneLoaded("GameMain") && !SceneLoaded("ViewGame") && Root() != nullptr; }));
    const auto settings = phone.run([] { return Settings::GameSettings::Instance(); });
    EXPECT_EQ(settings->AiParam().level(), 2);
    EXPECT_EQ(settings->OtherName(), "AI:Level2");

    // From the game's pause pane back to the level select: level 1's stars, level 2 open, level 3 locked.
    ASSERT_TRUE(ui.tap("Canvas/Hud/PauseButtons/Pause")) << ui.lastRefusal();
    phone.step();
    ASSERT_TRUE(ui.tap("Canvas/Hud/PausePane/Single/LevelSelect")) << ui.lastRefusal();
    ASSERT_TRUE(StepUntil([&] { return SceneLoaded("LevelSelect") && !SceneLoaded("GameMain"); }));
    phone.step();
    EXPECT_FLOAT_EQ(ui.widget<platform::Image>("Canvas/Pane/Button0/Open/Stars/Full").fillAmount(), stars / 3.0f);
    EXPECT_TRUE(ui.isActive("Canvas/Pane/Button1/Open"));
    EXPECT_TRUE(ui.isActive("Canvas/Pane/Button2/Locked"));
    const auto record = phone.run([] { return LoadDataContainer::Instance(); });
    EXPECT_EQ(record->SoloRecord().OpenedLevel(), 2);
    EXPECT_EQ(record->SoloRecord().GetStarLevel(1), stars);
}

}  // namespace
}  // namespace aftergame
