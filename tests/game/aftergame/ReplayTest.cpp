// The replay board and viewer: every step forward and back shows the board as
// the rules had it after that move, passes included; the index never leaves
// the game; a match file from the records list opens in the viewer and its
// return button goes back.
#include "AfterGameFixture.hpp"
#include "foundation/SceneNames.hpp"

#include "game/record/ExportRecord.hpp"
#include "game/viewboard/ViewBoard.hpp"
#include "game/viewgame/ViewGameSingleton.hpp"
#include "platform/reactive/Subject.hpp"
#include "tests/support/RandomGame.hpp"

#include <fstream>
#include <sstream>

namespace aftergame {
namespace {

using PlayRecord::Playing::PutGridData;

Position BoardOf(const Board::ViewBoard& board)
{
    Position position{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) position[y][x] = board.grids()[y][x];
    return position;
}

// A seed whose random game holds a pass.
unsigned SeedWithPass()
{
    for (unsigned seed = 1;; ++seed)
        if (HasPass(testsupport::PlayRandomGame(seed, GridState::Black, "u", "n")->RecordData().GetPutGridArray()))
            return seed;
}

TEST(ViewBoardTest, EveryTargetShowsTheRulesPositionWithItsMarkAndCounts)
{
    for (unsigned seed : {3u, 11u, SeedWithPass()}) {
        const auto moves =
            testsupport::PlayRandomGame(seed, GridState::Black, "u", "n")->RecordData().GetPutGridArray();
        platform::Subject<PutGridData> pushed;
        Board::ViewBoard board(nullptr, pushed.asObservable());
        int black = 0;
        int white = 0;
        const auto blackSub = board.OnBlackUpdated().subscribe([&](const int& v) { black = v; });
        const auto whiteSub = board.OnWhiteUpdated().subscribe([&](const int& v) { white = v; });
        board.InitializeLogs(moves);
        const int last = static_cast<int>(moves.size()) - 1;

        // Forward one by one, back one by one, then jumps both ways, beyond both ends.
        std::vector<int> targets;
        for (int i = 0; i <= last; ++i) targets.push_back(i);
        for (int i = last - 1; i >= -1; --i) targets.push_back(i);
        for (int t : {last / 2, 3, last, -1, last + 10, -7, 5, 5}) targets.push_back(t);
        for (int target : targets) {
            board.ViewOrder(target);
            const int expected = std::clamp(target, -1, last);
            ASSERT_EQ(board.nowIndex(), expected) << "seed " << seed << " target " << target;
            const Position rules = RulesPosition(moves, expected + 1);
            ASSERT_EQ(BoardOf(board), rules) << "seed " << seed << " target " << target << "\n" << Describe(rules);
            const GridPoint mark = expected < 0 ? GridPoint{-1, -1} : moves[static_cast<std::size_t>(expected)].point();
            EXPECT_EQ(board.putPoint(), mark);
            int rulesBlack = 0;
            int rulesWhite = 0;
            for (const auto& row : rules)
                for (GridState cell : row) {
                    rulesBlack += cell == GridState::Black;
                    rulesWhite += cell == GridState::White;
                }
            EXPECT_EQ(black, rulesBlack);
            EXPECT_EQ(white, rulesWhite);
        }
    }
}

TEST(ViewBoardTest, UndoGivesFlippedCellsTheMoversOpponentColour)
{
    // A move whose recorded flips hold cells that were empty: undoing writes the opponent's colour there anyway.
    const std::vector<PutGridData> moves{PutGridData({2, 3}, GridState::Black, 1, {{3, 3}, {0, 0}})};
    platform::Subject<PutGridData> pushed;
    Board::ViewBoard board(nullptr, pushed.asObservable());
    board.InitializeLogs(moves);
    board.ViewOrder(0);
    EXPECT_EQ(board.grids()[0][0], GridState::Black);
    board.ViewOrder(-1);
    EXPECT_EQ(board.grids()[0][0], GridState::White);
    EXPECT_EQ(board.grids()[3][3], GridState::White);
    EXPECT_EQ(board.grids()[3][2], GridState::None);
    EXPECT_EQ(board.putPoint(), GridPoint(-1, -1));
}

class ReplayViewerTest : public AfterGamePhone {
protected:
    // Steps the viewer with its buttons, checking the drawn board, the mark and the counter each time.
    void CheckStep(const std::vector<PutGridData>& moves, int index)
    {
        phone.step();
        ASSERT_EQ(ui.text("Canvas/Controls/Turn"), std::to_string(index + 1));
        const Position rules = RulesPosition(moves, index + 1);
        ASSERT_EQ(Shown(), rules) << "after move " << index << "\n" << Describe(rules);
        const std::vector<std::string> mark = index < 0
            ? std::vector<std::string>{}
            : std::vector<std::string>{CellName(moves[static_cast<std::size_t>(index)].point().x,
                                                moves[static_cast<std::size_t>(index)].point().y)};
        ASSERT_EQ(Marks(), mark) << "after move " << index;
    }
};

TEST_F(ReplayViewerTest, AMatchFileWithAPassReplaysMoveByMoveAndReturnsToTheList)
{
    // A match file as the unsent buffer and the records list keep them, written by hand to the data folder.
    const auto game = testsupport::PlayRandomGame(SeedWithPass(), GridState::White, "OtherUuid", "相手さん");
    const auto moves = game->RecordData().GetPutGridArray();
    ASSERT_TRUE(HasPass(moves));
    const auto file = data.path() / "match.json";
    std::ofstream(file) << PlayRecord::ExportRecords::ExportRecord(game->RecordData()).ToJsonText();
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    const auto record = PlayRecord::ExportRecords::ExportRecord::FromJsonText(text.str()).MakeRawRecord();
    PlayRecord::MatchRecorder recorder(std::make_shared<PlayRecord::Playing::RecordData>(record));

    // Opened from a list scene (the level select stands in for the records list).
    phone.run([&] { Prefs().setString("name", "わたし"); });
    phone.loadScene(SceneNames::LevelSelect);
    phone.run([&] { ViewGame::OpenRecordInViewer(recorder, "LevelSelect"); });
    ASSERT_TRUE(StepUntil([&] { return SceneLoaded("ViewGame") && !SceneLoaded("LevelSelect"); }));
    phone.step(2);

    // The viewer alone: no result panel over it, the banners by colour.
    EXPECT_FALSE(ui.isActive("Result"));
    EXPECT_EQ(ui.text("Canvas/LeftBanner/Name"), "わたし");
    EXPECT_EQ(ui.sprite("Canvas/LeftBanner/Color").name(), "disc_white");
    EXPECT_EQ(ui.text("Canvas/RightBanner/Name"), "相手さん");
    CheckStep(moves, -1);
    EXPECT_EQ(ui.text("Canvas/LeftBanner/Count"), "2枚");

    const int last = static_cast<int>(moves.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        ASSERT_TRUE(ui.tap("Canvas/Controls/Next")) << ui.lastRefusal();
        CheckStep(moves, i);
    }
    // At the end the forward buttons change nothing.
    ASSERT_TRUE(ui.tap("Canvas/Controls/Next"));
    CheckStep(moves, last);
    ASSERT_TRUE(ui.tap("Canvas/Controls/Last"));
    CheckStep(moves, last);
    const Position final = RulesPosition(moves, last + 1);
    int white = 0;
    for (const auto& row : final)
        for (GridState cell : row) white += cell == GridState::White;
    EXPECT_EQ(ui.text("Canvas/LeftBanner/Count"), std::to_string(white) + "枚");

    for (int i = last - 1; i >= -1; --i) {
        ASSERT_TRUE(ui.tap("Canvas/Controls/Prev"));
        CheckStep(moves, i);
    }
    ASSERT_TRUE(ui.tap("Canvas/Controls/Prev"));
    CheckStep(moves, -1);
    ASSERT_TRUE(ui.tap("Canvas/Controls/Last"));
    CheckStep(moves, last);
    ASSERT_TRUE(ui.tap("Canvas/Controls/First"));
    CheckStep(moves, -1);

    ASSERT_TRUE(ui.tap("Canvas/Controls/Return"));
    EXPECT_TRUE(StepUntil([&] { return SceneLoaded("LevelSelect") && !SceneLoaded("ViewGame"); }));
}

TEST_F(ReplayViewerTest, TheFirstHandOverFixesTheGameAndAnEmptyGameStaysAtTheStart)
{
    phone.run([&] { phone.scenes().loadScene(SceneNames::ViewGame); });
    phone.step();
    const auto game = testsupport::PlayRandomGame(5, GridState::Black, "u", "n");
    phone.run([&] {
        auto* root = ViewGame::ViewGameSingleton::instance();
        ASSERT_NE(root, nullptr);
        root->InjectByOtherScene({}, ViewGame::UI::BeginLogIndex::Last, {"A", GridState::Black},
                                 {"B", GridState::White}, [] {});
        root->InjectByOtherScene(game->RecordData().GetPutGridArray(), ViewGame::UI::BeginLogIndex::First,
                                 {"C", GridState::Black}, {"D", GridState::White}, [] {});
    });
    phone.step(2);
    EXPECT_EQ(ui.text("Canvas/LeftBanner/Name"), "A");
    CheckStep({}, -1);
    for (const char* button : {"Canvas/Controls/Next", "Canvas/Controls/Last", "Canvas/Controls/Prev"}) {
        ASSERT_TRUE(ui.tap(button));
        CheckStep({}, -1);
    }
}

}  // namespace
}  // namespace aftergame
