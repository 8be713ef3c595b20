/*
 * Plays whole games in the real game scene, through taps on its squares and buttons, and checks
 * the flow from the first turn to the result scene. The fixture loads the scene, steps the frames
 * and replaces the after-game work with a process that counts its calls in the shared calls
 * object. Tests read the live game through Flow() and Board(), which throw once the scene is gone,
 * so a test that needs the record afterwards copies the recorder first. Two clocks matter: the
 * phone's clock moves with stepped frames, while the engine's and the network's replies may need
 * real time, which StepUntilReal allows for.
 */
#include "GameSceneFixture.hpp"
#include "foundation/SceneNames.hpp"

#include "engine/JosekiManager.hpp"
#include "foundation/GridStateHelper.hpp"
#include "game/board/GameBoard.hpp"
#include "game/record/RecordDataContainerSingleton.hpp"
#include "game/settings/GameEnvironment.hpp"
#include "platform/ui/Animator.hpp"

#include <chrono>

namespace gamescene {
namespace {

using namespace std::chrono_literals;

// Replays the record on a board of its own: every move legal for its colour,
// a colour moving twice only when the other could not move, and the game
// over only when neither can; the scene's board and counts agree.
void ExpectRecordFollowsTheRules(const PlayRecord::Playing::RecordData& record, const GameBoard& sceneBoard,
                                 const Rows& start = {})
{
    // An ASSERT that fails here leaves only this helper. The calling test is marked as failed but
    // runs on.
    GameBoard replay;
    if (!start.empty()) SetPosition(replay, start);
    GridState toMove = GridState::Black;
    int turn = 1;
    for (const auto& move : record.PutLogList()) {
        // The end of the loop already hands the turn to a side that can move, so this branch is
        // for a start position where Black has no move, or for a move recorded after neither side
        // could play, which the ASSERT reports.
        if (!replay.CanPutStoneAll(toMove)) {
            ASSERT_TRUE(replay.CanPutStoneAll(GridStateHelper::GetFlipState(toMove))) << "moved after the game ended";
            toMove = GridStateHelper::GetFlipState(toMove);
            // the pass is a turn of its own
        }
        ASSERT_EQ(move.putColor(), toMove) << "turn " << move.turn();
        ASSERT_EQ(move.turn(), turn);
        std::vector<GridPoint> flipped;
        ASSERT_TRUE(replay.PutGrid(move.point(), toMove, flipped));
        // Compares the flipped squares in order too, not just as a set.
        EXPECT_EQ(flipped, move.changeGrids());
        const GridState other = GridStateHelper::GetFlipState(toMove);
        // After f1 in PassThenEarlyEnd White has no legal square, so Black stays to move and d3 is
        // expected from Black as turn 2.
        toMove = replay.CanPutStoneAll(other) ? other : toMove;
        ++turn;
    }
    EXPECT_FALSE(replay.CanPutStoneAll(GridState::Black) || replay.CanPutStoneAll(GridState::White));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(replay.gridInfos()[y][x].State(), sceneBoard.gridInfos()[y][x].State());
}

// Black has one move (f1); then White cannot move and Black has one more
// (d3); then neither can move, with most of the board empty.
const Rows PassThenEarlyEnd = {"......WB", "W...W.B.", "........", "........",
                               "........", "........", "........", "........"};

TEST_F(GameScene, APassRepeatsTheColourAndCountsATurnAndTheGameEndsBeforeTheBoardIsFull)
{
    // Black starts with g2 and h1, White with a2, e2 and g1. f1 turns g1 (4 to 2), then d3 turns
    // e2 through the diagonal to f1 (6 to 1). White's a2 is out of reach, which gives the final
    // counts below.
    StartGame(GameMode::Single, GridState::Black, PassThenEarlyEnd);
    std::vector<GridState> turnChanges;
    auto watching = Flow().OnTurnChange().subscribe([&](const GridState& c) { turnChanges.push_back(c); });

    ASSERT_TRUE(UntilMyMove());
    // Square numbers are x + 8 * y, so 20 is x = 4, y = 2. The tap itself succeeds as input; it is
    // the game that does not take it as a move.
    ASSERT_TRUE(Tap(20));  // e3: no legal square, the wait goes on
    phone.step(3);
    EXPECT_EQ(Flow().NowPlayer(), &Flow().MyPlayer());
    EXPECT_TRUE(Flow().Recorder().RecordData().PutLogList().empty());
    ASSERT_TRUE(Tap(5));  // f1
    ASSERT_TRUE(phone.stepUntil([&] { return Flow().Turn() == 2; }, 200));
    // White's pass raises no change to White: the one event after f1 names Black again.
    EXPECT_EQ(turnChanges, std::vector<GridState>{GridState::Black});
    EXPECT_EQ(Flow().TurnColor(), GridState::Black);

    ASSERT_TRUE(UntilMyMove());
    ASSERT_TRUE(Tap(19));  // d3
    ASSERT_TRUE(phone.stepUntil([&] { return Flow().IsFinished(); }, 200));
    EXPECT_TRUE(phone.log().contains("Normal End"));
    EXPECT_EQ(Flow().WinnerColor(), GridState::Black);
    EXPECT_EQ(Board().BlackCount(), 6);
    EXPECT_EQ(Board().WhiteCount(), 1);
    const auto& record = Flow().Recorder().RecordData();
    ASSERT_EQ(record.PutLogList().size(), 2u);
    EXPECT_EQ(record.PutLogList()[1].turn(), 2);
    EXPECT_EQ(record.winnerColor(), GridState::Black);
    ExpectRecordFollowsTheRules(record, Board().Board(), PassThenEarlyEnd);
    // A forced finish that arrives while the game is being finished changes nothing.
    phone.run([&] { Flow().ForceFinish(GridState::White); });
    // The forced finish named White, so a winner that is still Black shows it was ignored and did
    // not just agree with the result.
    EXPECT_EQ(Flow().WinnerColor(), GridState::Black);
    EXPECT_FALSE(Flow().IsForceFinished());

    ASSERT_TRUE(UntilViewGame());
    EXPECT_GE(phone.clock().timeSinceStart(), 500ms) << "the result waits its least time";
    // The result scene gets the game through this container, so it must already hold the finished
    // record with both moves when that scene is loaded.
    phone.run([] {
        const auto handed = DataContainer::RecordDataContainerSingleton::instance();
        ASSERT_TRUE(handed);
        EXPECT_EQ(handed->recorder()->RecordData().PutLogList().size(), 2u);
    });
    EXPECT_EQ(calls->localProcess, 1);
    EXPECT_EQ(calls->serverSend, 1);
    // Applying the result comes after the result scene has loaded, so it gets some more frames
    // before it is counted. The count of 1 also rules out a second call during those frames.
    phone.step(60);
    EXPECT_EQ(calls->applyResult, 1);
    EXPECT_FALSE(phone.scenes().getSceneByName(SceneNames::GameMain).isValid()) << "the game scene is unloaded";
}

TEST_F(GameScene, ThePutAndFlipSoundsFollowTheSoundSwitchAndTheMoveLandsEither)
{
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        // The switch is set before the scene is loaded, and each round loads the scene anew, so
        // the play counts start from 0 both times.
        phone.run([&] { SetUpApp::GameEnvironment::instance()->canPlaySound(sound); });
        StartGame(GameMode::Single, GridState::Black, PassThenEarlyEnd);
        ASSERT_TRUE(UntilMyMove());
        ASSERT_TRUE(Tap(5));  // f1 flips g1
        phone.step(2);
        // Black's g2 and h1 plus the new f1 and the turned g1 make 4, whether or not a sound was
        // played.
        EXPECT_EQ(Board().BlackCount(), 4);
        auto& put = ui.widget<platform::AudioSource>("Canvas/Board");
        auto& flip = ui.widget<platform::AudioSource>("Canvas/Board/FlipSound");
        EXPECT_EQ(put.clip(), "put");
        EXPECT_EQ(put.playCount(), sound ? 1 : 0);
        EXPECT_EQ(flip.playCount(), sound ? 1 : 0);
        // The turned disc runs through the flip frames and settles on its colour.
        EXPECT_EQ(ui.sprite(GameMain::Scene::SquarePath(6) + "/Stone").name().rfind("disc_flip_", 0), 0u);
        phone.runFor(std::chrono::milliseconds(300));
        EXPECT_EQ(ui.sprite(GameMain::Scene::SquarePath(6) + "/Stone"), platform::Sprite("disc_black"));
    }
}

TEST_F(GameScene, AWholePracticeGameAgainstTheEngineFollowsTheBoardRules)
{
    for (const GridState mine : {GridState::Black, GridState::White}) {
        SCOPED_TRACE(mine == GridState::Black ? "user black" : "user white");
        StartGame(GameMode::Single, mine);
        // The settings carry the name "AI:Level1", but the record of a practice game keeps the
        // plain "AI" and an empty uuid.
        EXPECT_EQ(Flow().Recorder().RecordData().otherName(), "AI");
        EXPECT_EQ(Flow().Recorder().RecordData().otherUuid(), "");
        // UntilMyMove steps through the engine's moves and any passes, and returns false once the
        // game has finished, which ends the loop.
        while (UntilMyMove()) {
            // The marks show exactly the user's legal squares.
            for (int square = 0; square < 64; ++square)
                ASSERT_EQ(ui.isActive(GameMain::Scene::SquarePath(square) + "/CanPut"),
                          Board().CanPutGrid(square, mine));
            ASSERT_TRUE(Tap(FirstLegal(mine)));
            // UntilMyMove tests its condition before it steps, so this frame lets the tap take
            // effect before the next round looks at whose turn it is.
            phone.step();
        }
        const auto& record = Flow().Recorder().RecordData();
        // Keeps the replay check from passing on an empty or very short record.
        EXPECT_GT(record.PutLogList().size(), 20u);
        ExpectRecordFollowsTheRules(record, Board().Board());
        EXPECT_EQ(Flow().WinnerColor(), Board().GetAdvantageSide());
        EXPECT_EQ(record.winnerColor(), Board().GetAdvantageSide());
        ASSERT_TRUE(UntilViewGame());
        phone.step(5);
    }
}

TEST_F(GameScene, TheMarksShowOnlyOnTheUsersTurnAndTheLastMoveIsMarked)
{
    StartGame(GameMode::Single, GridState::White);  // the engine opens
    ASSERT_TRUE(phone.stepUntil([&] { return Flow().NowPlayer() == &Flow().OtherPlayer(); }, 10));
    for (int square = 0; square < 64; ++square)
        EXPECT_FALSE(ui.isActive(GameMain::Scene::SquarePath(square) + "/CanPut"));
    ASSERT_TRUE(Tap(19));  // d3, Black's square, during the engine's turn: ignored
    phone.step();
    // Four discs are the opening position. The square tapped is legal for Black, so only the turn,
    // and not the rules of the board, can have kept the user's tap out.
    EXPECT_EQ(Board().BlackCount() + Board().WhiteCount(), 4);
    ASSERT_TRUE(UntilMyMove());
    const auto& first = Flow().Recorder().RecordData().PutLogList().at(0);
    // Turns the recorded point back into a square number: a move at x = 3, y = 2 gives 3 + 8 * 2 =
    // 19.
    const int opened = first.point().x + 8 * first.point().y;
    EXPECT_TRUE(ui.isActive(GameMain::Scene::SquarePath(opened) + "/LastMove"));
    EXPECT_EQ(ui.sprite(GameMain::Scene::SquarePath(opened) + "/Stone"), platform::Sprite("disc_black"));
}

TEST_F(GameScene, TheEngineAnswersNoSoonerThanItsMinimumTime)
{
    StartGame(GameMode::Single, GridState::White);
    ASSERT_TRUE(phone.stepUntil([&] { return Flow().NowPlayer() == &Flow().OtherPlayer(); }, 10));
    // Read on the phone's clock from the frame in which the engine became the player to move, so a
    // fast search cannot hide behind time spent loading the scene.
    const auto asked = phone.clock().timeSinceStart();
    // The fifth disc is the engine's opening move. Real time has to pass as well, because the
    // search may end between frames.
    ASSERT_TRUE(StepUntilReal([&] { return Board().BlackCount() + Board().WhiteCount() == 5; }));
    EXPECT_GE(phone.clock().timeSinceStart() - asked, 500ms);
}

TEST_F(GameScene, TheUsersClockRunningOutEndsThePracticeGameForTheEngine)
{
    phone.setFrameRate(4);  // fewer frames for 300 s
    StartGame(GameMode::Single, GridState::Black);
    ASSERT_TRUE(UntilMyMove());
    // Plays one exchange first, so the record is not empty when the clock runs out and the later
    // comparison with movesBefore means something.
    ASSERT_TRUE(Tap(FirstLegal(GridState::Black)));
    phone.step();
    ASSERT_TRUE(UntilMyMove());
    const auto movesBefore = Flow().Recorder().RecordData().PutLogList().size();
    // At 4 frames a second the user's 300 s take 1200 frames; 4 * 301 = 1204 leaves one second to
    // spare.
    ASSERT_TRUE(phone.stepUntil([&] { return Flow().IsForceFinished(); }, 4 * 301));
    // The game is over in the frame the clock runs out: the turn is closed and its marks are gone.
    EXPECT_TRUE(Flow().IsFinished());
    EXPECT_EQ(Flow().NowPlayer(), nullptr);
    for (int square = 0; square < 64; ++square)
        EXPECT_FALSE(ui.isActive(GameMain::Scene::SquarePath(square) + "/CanPut")) << square;
    EXPECT_GE(phone.clock().timeSinceStart(), 300s);
    EXPECT_TRUE(phone.log().contains("Force End."));
    EXPECT_TRUE(phone.log().contains("Battle Sequence Cancelled."));
    EXPECT_EQ(Flow().WinnerColor(), GridState::White);
    const PlayRecord::MatchRecorder recorder = Flow().Recorder();  // shares the record
    // The square is still legal on the board and the tap is still delivered, but the closed turn
    // must not take it. The move count after the result scene has loaded proves that.
    Tap(FirstLegal(GridState::Black));
    ASSERT_TRUE(UntilViewGame());
    EXPECT_EQ(recorder.RecordData().PutLogList().size(), movesBefore);
    EXPECT_EQ(calls->serverSend, 1);
    // The winner is read from the record at the moment of the upload, so it must be written there
    // before the send begins.
    EXPECT_EQ(calls->winnerAtUpload, GridState::White);
}

// The pause pane opened before the game ends; the end comes behind it, then the user taps Restart.
TEST_F(GameScene, OnceTheFinishHasBegunThePausePaneCannotRestartTheGame)
{
    // An empty start keeps the board the game sets up itself. The last two fields are the winner
    // and the number of moves the record must still have after the restart attempts.
    struct Case {
        const char* name;
        GridState mine;
        Rows start;
        int frameRate;
        GridState winner;
        std::size_t moves;
    };
    const Case cases[] = {
        // The engine plays Black's two moves and the second one ends the game.
        {"the engine's last move", GridState::White, PassThenEarlyEnd, 60, GridState::Black, 2},
        // The user's clock runs out while the pane is open.
        {"the user's clock", GridState::Black, {}, 4, GridState::White, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *calls = {};
        phone.setFrameRate(c.frameRate);
        StartGame(GameMode::Single, c.mine, c.start);
        const PlayRecord::MatchRecorder recorder = Flow().Recorder();  // shares the record
        ASSERT_TRUE(ui.tap("Canvas/Hud/PauseButtons/Pause")) << ui.lastRefusal();
        ASSERT_TRUE(ui.isActive("Canvas/Hud/PausePane/Single/Restart"));
        // The bound is 301 s of frames at either rate, just over a full clock of 300 s.
        ASSERT_TRUE(phone.stepUntil([&] { return Flow().IsFinished(); }, c.frameRate * 301));
        // The button is tried first, as a user would reach it. The next line then sends the
        // restart past the pane, so the game has to refuse it even without the button's help.
        EXPECT_FALSE(ui.tap("Canvas/Hud/PausePane/Single/Restart"));
        phone.run([&] { Root()->InitGameExecutor(); });  // the restart signal itself changes nothing
        ASSERT_TRUE(UntilViewGame());
        EXPECT_EQ(calls->serverSend, 1);
        EXPECT_EQ(calls->applyResult, 1);
        EXPECT_EQ(calls->winnerAtUpload, c.winner);
        EXPECT_EQ(recorder.RecordData().PutLogList().size(), c.moves);
        EXPECT_EQ(recorder.RecordData().winnerColor(), c.winner);
    }
}

// The user plays Black, so giving up makes White the winner. The forced finish sent right after it
// names Black: a White winner, one finish event and one upload together show that the first finish
// stands. The game ends before any move, and an empty record is uploaded all the same.
TEST_F(GameScene, GivingUpABotMatchOnTheUsersTurnLosesItOnceAndUploads)
{
    StartGame(GameMode::BotMatch, GridState::Black);
    EXPECT_EQ(Flow().Recorder().RecordData().otherUuid(), "BotUuid");
    EXPECT_EQ(Flow().Recorder().RecordData().otherName(), "Bot");
    const PlayRecord::MatchRecorder recorder = Flow().Recorder();
    ASSERT_TRUE(UntilMyMove());
    int finished = 0;
    auto watching = Flow().OnGameFinished().subscribe([&](const platform::Unit&) { ++finished; });
    // The user gives up through the pause overlay, as a person does.
    ASSERT_TRUE(ui.tap("Canvas/Hud/PauseButtons/Pause")) << ui.lastRefusal();
    ASSERT_TRUE(ui.tap("Canvas/Hud/PausePane/Pvp/GiveUp")) << ui.lastRefusal();
    phone.run([&] { Root()->ConnectionManage().CallForceFinishFromRpc(GridState::Black); });  // changes nothing
    ASSERT_TRUE(UntilViewGame());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(calls->serverSend, 1);
    EXPECT_EQ(calls->winnerAtUpload, GridState::White);
    EXPECT_TRUE(recorder.RecordData().PutLogList().empty());
}

TEST_F(GameScene, AFailedUploadKeepsTheGameSceneAndNeverReachesTheResult)
{
    // Set before the game ends, because the counting process hands this value back as the answer
    // to the upload.
    calls->serverAnswer = false;
    StartGame(GameMode::BotMatch, GridState::Black);
    ASSERT_TRUE(UntilMyMove());
    // A forced finish is the short way to the upload; no moves have to be played.
    phone.run([&] { Root()->ConnectionManage().CallForceFinishFromRpc(GridState::White); });
    ASSERT_TRUE(StepUntilReal([&] { return calls->serverSend == 1; }));
    // Gives a repeated upload or a change to the result scene time to show itself before both are
    // ruled out.
    phone.step(60);
    EXPECT_EQ(calls->serverSend, 1);
    EXPECT_FALSE(phone.scenes().getSceneByName(SceneNames::ViewGame).isValid());
    EXPECT_TRUE(phone.scenes().getSceneByName(SceneNames::GameMain).isValid());
    EXPECT_EQ(ui.text("Dialogs/SingleDialog/Title"), "Network Error");
    EXPECT_EQ(ui.text("Dialogs/SingleDialog/Message"),
              "データサーバとの接続に失敗しました。\nタイトルに戻ります。\n次回接続時に対戦履歴は保存されます。");
    // The way out of a failed upload is the dialog: its Ok button leads to the title scene, not to
    // the result.
    ASSERT_TRUE(ui.tap("Dialogs/SingleDialog/Buttons/Ok")) << ui.lastRefusal();
    phone.step(2);
    EXPECT_TRUE(phone.scenes().getSceneByName(SceneNames::Top).isValid());
}

TEST_F(GameScene, ARestartDuringTheEnginesSearchDropsItsAnswerAndStartsAFreshGame)
{
    // A deeper engine so the restart lands while it still thinks.
    StartGame(GameMode::Single, GridState::Black, {}, {60, 6, SettingData::AiLevel::AiMode::A, 0, false});
    ASSERT_TRUE(UntilMyMove());
    ASSERT_TRUE(Tap(FirstLegal(GridState::Black)));
    ASSERT_TRUE(phone.stepUntil([&] { return Flow().NowPlayer() == &Flow().OtherPlayer(); }, 60));
    // The turn has just passed to the engine; one more frame goes by before the pause, so the
    // restart meets a search already asked for.
    phone.step();
    ASSERT_TRUE(ui.tap("Canvas/Hud/PauseButtons/Pause")) << ui.lastRefusal();
    ASSERT_TRUE(ui.tap("Canvas/Hud/PausePane/Single/Restart")) << ui.lastRefusal();
    // Checked right after the tap, with no step in between: the restart puts back the turn, the
    // colour, the record and the board at once.
    EXPECT_EQ(Flow().Turn(), 1);
    EXPECT_EQ(Flow().TurnColor(), GridState::Black);
    EXPECT_TRUE(Flow().Recorder().RecordData().PutLogList().empty());
    EXPECT_EQ(Board().BlackCount(), 2);
    EXPECT_EQ(Board().WhiteCount(), 2);

    // The old search ends unseen: nothing lands until the user moves again.
    phone.runFor(3s);
    EXPECT_TRUE(phone.log().contains("Battle Sequence Cancelled."));
    // A late answer from the old search would add a disc to the fresh board and make this 5.
    EXPECT_EQ(Board().BlackCount() + Board().WhiteCount(), 4);
    EXPECT_EQ(Flow().NowPlayer(), &Flow().MyPlayer());
    EXPECT_TRUE(ui.isActive(GameMain::Scene::SquarePath(19) + "/CanPut"));
    ASSERT_TRUE(Tap(19));  // d3
    phone.step();
    ASSERT_TRUE(UntilMyMove());
    const auto& moves = Flow().Recorder().RecordData().PutLogList();
    ASSERT_EQ(moves.size(), 2u);
    // Points count from 0, so d3 is (3, 2). Two moves numbered from 1 show that nothing of the
    // first game was left in the record.
    EXPECT_EQ(moves[0].point(), GridPoint(3, 2));
    EXPECT_EQ(moves[1].putColor(), GridState::White);
    EXPECT_EQ(moves[1].turn(), 2);
}

TEST_F(GameScene, LeavingTheSceneMidSearchCancelsItWithoutALateMove)
{
    StartGame(GameMode::Single, GridState::Black, {}, {60, 6, SettingData::AiLevel::AiMode::A, 0, false});
    ASSERT_TRUE(UntilMyMove());
    ASSERT_TRUE(Tap(FirstLegal(GridState::Black)));
    ASSERT_TRUE(phone.stepUntil([&] { return Flow().NowPlayer() == &Flow().OtherPlayer(); }, 60));
    phone.step();
    phone.scenes().loadScene("Other");
    phone.step();
    // Root() gives null once the scene is gone, while Flow() and Board() would throw here.
    EXPECT_EQ(Root(), nullptr);
    // Runs on long after the scene has been destroyed, so that a late answer from the search would
    // have time to leave an error in the log.
    phone.runFor(3s);
    EXPECT_TRUE(phone.log().contains("Cancel in Destroy."));
    EXPECT_TRUE(phone.log().lines(platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace gamescene
