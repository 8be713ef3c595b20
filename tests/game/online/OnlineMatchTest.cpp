// Whole online matches between two phones in one process: each ends the same
// way on both phones and leaves exactly one game on the server, also when a
// phone pauses, drops, stays away or loses its link while the game ends.
#include "OnlineMatchFixture.hpp"
#include "foundation/SceneNames.hpp"

#include "game/connection/IGameRoom.hpp"
#include "game/connection/MatchRoomKeys.hpp"
#include "game/customproperty/RoomViewIds.hpp"

namespace onlinetest {
namespace {

using namespace std::chrono_literals;
using platform::room::DisconnectCause;

bool Logged(Phone& p, const std::string& line)
{
    for (const auto& entry : p.app.log().entries())
        if (entry.text == line) return true;
    return false;
}

// Black's one move a1 fills the board and wins it 34 to 30.
gamescene::Rows BlackWinsInOneMove()
{
    return {".WBBBBBB", "BBWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB"};
}

TEST_F(OnlineMatch, APlayedOutGameEndsAlikeOnBothPhonesAndIsUploadedOnceByTheMaster)
{
    Meet(GridState::White);
    ASSERT_TRUE(PlayUntil([&] { return BothInViewGame(); }));
    EXPECT_GT(a.Moves(), 20u);
    EXPECT_EQ(a.recorder->RecordData().GetGeneralReversiRecordString(),
              b.recorder->RecordData().GetGeneralReversiRecordString());
    EXPECT_FALSE(a.recorder->RecordData().winnerColor() == GridState::Undefined);
    ExpectOneResult(a.Winner());
    EXPECT_TRUE(Logged(a, "Completed.")) << "the creator is the master and uploads";
    EXPECT_FALSE(Logged(b, "Completed."));
}

// A write of this phone (its clocks, its claim) notifies it at once, with the room's
// whole copy; a move of the opponent in that copy lands at the frame, not inside the write.
TEST_F(OnlineMatch, TheOpponentsMoveLandsAtTheFrameNeverInsideAWriteOfThisPhone)
{
    Meet(GridState::Black);
    Phone& waiting = PhoneOf(GridState::White);
    ASSERT_TRUE(StepUntil([&] {
        auto* root = waiting.Root();
        return root != nullptr && root->GameFlow().NowPlayer() == &root->GameFlow().OtherPlayer();
    }));
    GameMain::GameProcess::BoardProcess& board = waiting.Root()->BoardProcess();
    const int f5 = 5 + 8 * 4;
    std::vector<int> countsInsideTheWrite;
    auto watching =
        board.OnBlackCountChanged().subscribe([&](const int& count) { countsInsideTheWrite.push_back(count); });
    countsInsideTheWrite.clear();
    waiting.app.run([&] {
        GameMain::Connection::CurrentGameRoom(waiting.app.context())
            ->SendPutStoneInfo({GridState::Black, f5}, 1, GameMain::Connection::MatchRoomKeys::MoveText(f5));
    });
    EXPECT_TRUE(countsInsideTheWrite.empty()) << "a move landed inside the write";
    EXPECT_EQ(board.BlackCount(), 2);
    waiting.app.step();
    EXPECT_EQ(board.BlackCount(), 4) << "the frame lands it";
}

TEST_F(OnlineMatch, TheGameStartMarksTheRoomAsInBattleAndKeepsADroppedPlayersPlace)
{
    Meet(GridState::Black);
    Frame();
    const auto rooms = network.server().rooms();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].playerTtl, 120000);
    EXPECT_EQ(rooms[0].emptyRoomTtl, 120000);
    EXPECT_EQ(rooms[0].properties.at("RS"), platform::room::PropertyValue(std::int32_t{2}));
    EXPECT_FALSE(a.client->autoJoinLobby());
    EXPECT_EQ(b.client->backgroundTimeout(), 2000ms);
    EXPECT_NE(a.Root()->GameFlow().MyColor(), b.Root()->GameFlow().MyColor());
}

TEST_F(OnlineMatch, AForcedFinishNamingNoSideIsIgnoredAndTheGameGoesOn)
{
    Meet(GridState::Black);
    ASSERT_TRUE(PlayUntil([&] { return a.Moves() >= 2; }));
    for (const std::int32_t winner : {0, 3, 7, -1}) {
        b.app.run([&] {
            b.client->rpc(CustomProperty::GameMainViewId, "ForceFinish", {winner},
                          platform::room::RpcTarget::AllBuffered);
        });
    }
    ASSERT_TRUE(PlayUntil([&] { return BothInViewGame(); }));
    EXPECT_FALSE(Logged(a, "Force End."));
    EXPECT_FALSE(Logged(b, "Force End."));
    ExpectOneResult(a.Winner());
}

TEST_F(OnlineMatch, APhoneThatBecomesMasterWithAClockAlreadyAtZeroEndsTheGame)
{
    Meet(GridState::Black);
    ASSERT_TRUE(PlayUntil([&] { return b.Moves() >= 2 && a.Root()->GameFlow().IsMyTurn(); }));
    a.idle = true;
    // The master's last word before it goes: Black's clock at 0. The other
    // phone copies it while it is not master, which spends the clock's one
    // limit event there.
    a.app.run([&] { a.client->setRoomProperties({{"BT", 0.0f}}); });
    b.app.step(2);
    ASSERT_EQ(b.Root()->GameFlow().TimeKeeper().OtherRestTime(), 0.0f);
    network.setServerReachable(false);
    network.cut(a.id, DisconnectCause::ReceiveError);
    const double cutAt = b.app.clock().time();
    ASSERT_TRUE(StepUntil([&] { return b.client->isMasterClient(); }));
    ASSERT_TRUE(StepUntil([&] { return b.Root() == nullptr || b.Root()->GameFlow().IsForceFinished(); }));
    EXPECT_LT(b.app.clock().time() - cutAt, GameMain::Connection::ConnectionManage::ReJoinWaitSecond)
        << "ended by the clock, not by the opponent's absence";
    network.setServerReachable(true);
    ASSERT_TRUE(PlayUntil([&] { return BothInViewGame(); }));
    ExpectOneResult(GridState::White);
}

TEST_F(OnlineMatch, AnOpponentAlreadyAwayWhenTheGameStartsLosesAfterTwentySeconds)
{
    Meet(GridState::Black, /*loadGame=*/false);
    // The other phone's game starts first (raising the room's time-to-live), then it drops.
    b.app.loadScene(SceneNames::GameMain);
    b.recorder = b.Root()->GameFlow().Recorder();
    b.app.step(5);
    b.app.context().setPaused(true);
    a.app.runFor(3s);
    ASSERT_TRUE(StepUntil([&] { return a.client->room()->others().front()->isInactive; }));
    a.app.loadScene(SceneNames::GameMain);
    a.recorder = a.Root()->GameFlow().Recorder();
    EXPECT_TRUE(a.Root()->ConnectionManage().IsOtherDisconnected());
    a.app.clock().setTimeScale(10.0);
    ASSERT_TRUE(PlayUntil([&] { return a.InViewGame(); }));
    EXPECT_EQ(a.Winner(), GridState::Black);
    b.app.context().setPaused(false);
    ASSERT_TRUE(PlayUntil([&] { return b.InViewGame(); }));
    ExpectOneResult(GridState::Black);
}

TEST_F(OnlineMatch, AfterAFailedUploadTheMasterStaysOutOfTheRoom)
{
    startRows = DrawInOneMove();
    Meet(GridState::Black);
    Server().Inject("result/save", "500");
    ASSERT_TRUE(PlayUntil([&] { return a.ui.isActive("Dialogs/SingleDialog") && b.InViewGame(); }));
    EXPECT_EQ(a.ui.text("Dialogs/SingleDialog/Title"), "Network Error");
    // The game scene stays behind the dialog; neither its frames nor the 2 s poll rejoin.
    a.app.runFor(5s);
    EXPECT_FALSE(a.client->isConnected());
    EXPECT_TRUE(Server().Hook("state")["games"].empty());
}

TEST_F(OnlineMatch, AGameStartedOutsideAFullRoomOffersTheWayHome)
{
    for (const bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "alone in a room" : "in no room");
        if (alone) {
            a.app.run([&] { ASSERT_TRUE(a.client->connect("v1.11")); });
            ASSERT_TRUE(StepUntil([&] { return a.client->state() == platform::room::ClientState::Connected; }));
            platform::room::RoomOptions options;
            options.maxPlayers = 2;
            options.initialProperties =
                CustomProperty::RoomPropertyWrapper::InitialBuild(GridState::Black).ToHashTable();
            a.app.run([&] { ASSERT_TRUE(a.client->createRoom(std::nullopt, options)); });
            ASSERT_TRUE(StepUntil([&] { return a.client->inRoom(); }));
        }
        a.app.run([&] {
            Settings::GameSettings::Create(GameMode::Multi, b.account.uuid, b.account.name, GridState::Black,
                                           SettingData::AiLevel::AiParameter(), -1, -1);
        });
        a.app.loadScene(SceneNames::GameMain);
        a.app.step(2);
        EXPECT_EQ(a.ui.text("Dialogs/SingleDialog/Message"), "対戦を正常に開始できませんでした。\nホームに戻ります。");
        EXPECT_EQ(a.ui.text("Dialogs/SingleDialog/Title"), "Network Error");
        EXPECT_FALSE(a.client->inRoom());
        ASSERT_TRUE(a.ui.tap("Dialogs/SingleDialog/Buttons/Ok")) << a.ui.lastRefusal();
        a.app.step(2);
        EXPECT_TRUE(a.app.scenes().getSceneByName(SceneNames::Top).isValid());
    }
}

TEST_F(OnlineMatch, ADrawIsADrawOnBothPhonesAndOnTheServer)
{
    startRows = DrawInOneMove();
    Meet(GridState::Black);
    ASSERT_TRUE(PlayUntil([&] { return BothInViewGame(); }));
    ExpectOneResult(GridState::None);
}

TEST_F(OnlineMatch, AGiveUpThroughThePausePaneGivesTheOpponentTheWin)
{
    Meet(GridState::Black);
    ASSERT_TRUE(PlayUntil([&] { return b.Moves() >= 4; }));
    ASSERT_TRUE(HoldUntilAsked(b));
    ASSERT_TRUE(b.ui.tap("Canvas/Hud/PauseButtons/Pause")) << b.ui.lastRefusal();
    Frame();
    ASSERT_TRUE(b.ui.tap("Canvas/Hud/PausePane/Pvp/GiveUp")) << b.ui.lastRefusal();
    ASSERT_TRUE(StepUntil([&] { return BothInViewGame(); }));
    ExpectOneResult(GridState::Black);
}

TEST_F(OnlineMatch, TheMastersClockRunningOutForTheStalledSideEndsTheGameOnBothPhones)
{
    Meet(GridState::Black);
    ASSERT_TRUE(PlayUntil([&] { return a.Moves() >= 3; }));
    // White (the other phone) stops playing; game time runs fast so 300 s pass quickly.
    b.idle = true;
    for (Phone* p : {&a, &b}) p->app.clock().setTimeScale(60.0);
    ASSERT_TRUE(PlayUntil([&] { return BothInViewGame(); }));
    ExpectOneResult(GridState::Black);
    EXPECT_TRUE(a.Root() == nullptr && b.Root() == nullptr);
}

TEST_F(OnlineMatch, APhonePausedInTheBackgroundRejoinsOnReturnAndTheGameGoesOn)
{
    Meet(GridState::Black);
    ASSERT_TRUE(PlayUntil([&] { return a.Moves() >= 6; }));
    b.app.context().setPaused(true);
    // Longer than the background time-out: the room sees the phone drop.
    ASSERT_TRUE(PlayUntil([&] { return Logged(a, "Disconnected."); }));
    a.app.runFor(1s);
    // A slow way back: the rejoin outlasts the 1 s wait after the return and still counts.
    network.setLatency(b.id, 700ms, 700ms);
    b.app.context().setPaused(false);
    ASSERT_TRUE(PlayUntil([&] { return Logged(a, "Reconnected."); }));
    network.setLatency(b.id, 0ms, 0ms);
    EXPECT_FALSE(Logged(b, "Rejoin Failed."));
    ASSERT_TRUE(PlayUntil([&] { return BothInViewGame(); }));
    EXPECT_EQ(a.recorder->RecordData().GetGeneralReversiRecordString(),
              b.recorder->RecordData().GetGeneralReversiRecordString());
    EXPECT_FALSE(a.Root() != nullptr && a.Root()->GameFlow().IsForceFinished());
    ExpectOneResult(a.Winner());
}

TEST_F(OnlineMatch, AMoveLostWithADroppedLinkIsSentAgainAfterTheRejoin)
{
    Meet(GridState::Black);
    ASSERT_TRUE(PlayUntil([&] { return a.Moves() >= 5; }));
    ASSERT_TRUE(HoldUntilAsked(b));
    const std::size_t before = a.Moves();
    b.idle = false;
    PlayTurns();
    b.app.step();
    ASSERT_EQ(b.Moves(), before + 1) << "the own move lands on the own board at once";
    // The link goes while the move is still on its way to the server.
    network.cut(b.id, DisconnectCause::ReceiveError);
    ASSERT_TRUE(PlayUntil([&] { return a.Moves() > before; })) << "the move reaches the other phone after the rejoin";
    EXPECT_TRUE(Logged(b, "The room lacks the own last move; sending it again."));
    ASSERT_TRUE(PlayUntil([&] { return BothInViewGame(); }));
    EXPECT_EQ(a.recorder->RecordData().GetGeneralReversiRecordString(),
              b.recorder->RecordData().GetGeneralReversiRecordString());
    ExpectOneResult(a.Winner());
}

TEST_F(OnlineMatch, AnOpponentAwayForTwentySecondsLosesAndLearnsItOnReturn)
{
    Meet(GridState::Black);
    ASSERT_TRUE(PlayUntil([&] { return a.Moves() >= 3; }));
    b.app.context().setPaused(true);
    a.app.clock().setTimeScale(10.0);
    ASSERT_TRUE(PlayUntil([&] { return a.InViewGame(); }));
    EXPECT_EQ(a.Winner(), GridState::Black);
    const auto rooms = network.server().rooms();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].cache.size(), 1u) << "the forced finish is called once, not every frame";
    b.app.context().setPaused(false);
    ASSERT_TRUE(PlayUntil([&] { return b.InViewGame(); }));
    ExpectOneResult(GridState::Black);
    EXPECT_FALSE(Logged(b, "Completed.")) << "the phone that learnt the result from the room never uploads";
}

TEST_F(OnlineMatch, WhenTheMasterDropsMidGameTheOtherPhoneTakesOverAndTheGameEndsAlike)
{
    Meet(GridState::Black);
    ASSERT_TRUE(PlayUntil([&] { return a.Moves() >= 6; }));
    network.setServerReachable(false);
    network.cut(a.id, DisconnectCause::ReceiveError);
    ASSERT_TRUE(PlayUntil([&] { return b.client->isMasterClient(); }));
    b.app.runFor(1s);
    network.setServerReachable(true);
    ASSERT_TRUE(PlayUntil([&] { return a.client->inRoom(); }));
    EXPECT_FALSE(a.client->isMasterClient()) << "a former master does not get the role back";
    ASSERT_TRUE(PlayUntil([&] { return BothInViewGame(); }));
    EXPECT_EQ(a.recorder->RecordData().GetGeneralReversiRecordString(),
              b.recorder->RecordData().GetGeneralReversiRecordString());
    ExpectOneResult(a.Winner());
    EXPECT_TRUE(Logged(b, "Completed.")) << "the new master uploads";
}

TEST_F(OnlineMatch, AMasterDroppedWithItsClaimInFlightLeavesTheUploadToTheNewMaster)
{
    startRows = DrawInOneMove();
    Meet(GridState::Black);
    LoseTheMastersClaim(a, 0s);
    ASSERT_TRUE(PlayUntil([&] { return BothInViewGame(); }));
    ExpectOneResult(GridState::None);
    EXPECT_TRUE(Logged(b, "Completed."));
}

TEST_F(OnlineMatch, AMastersClaimLostWithItsLinkIsSentAgainAfterTheRejoin)
{
    startRows = DrawInOneMove();
    Meet(GridState::Black);
    // The room still sees the master until it is back, so the other phone never claims.
    LoseTheMastersClaim(a, 3s);
    ASSERT_TRUE(PlayUntil([&] { return BothInViewGame(); }));
    ExpectOneResult(GridState::None);
    EXPECT_TRUE(Logged(a, "The result claim is sent again after the rejoin."));
    EXPECT_TRUE(Logged(a, "Completed."));
}

TEST_F(OnlineMatch, TheLastMoveMadeWhileTheOtherPhoneWasAwayIsOnItsBoardBeforeTheResult)
{
    startRows = BlackWinsInOneMove();
    Meet(GridState::Black);
    b.app.context().setPaused(true);
    ASSERT_TRUE(StepUntil([&] { return Logged(a, "Disconnected."); }));
    // The master's move ends the game while White is away; its claim is in the room before White is back.
    ASSERT_TRUE(PlayUntil([&] { return a.InViewGame(); }));
    b.app.context().setPaused(false);
    ASSERT_TRUE(PlayUntil([&] { return b.InViewGame(); }));
    EXPECT_EQ(b.Moves(), 1u) << "the move made while away reaches the board";
    EXPECT_EQ(a.recorder->RecordData().GetGeneralReversiRecordString(),
              b.recorder->RecordData().GetGeneralReversiRecordString());
    ExpectOneResult(GridState::Black);
}

TEST_F(OnlineMatch, TwoPhonesForcingTheirOwnWinsEndWithTheOneTheRoomKept)
{
    Meet(GridState::Black);
    ASSERT_TRUE(PlayUntil([&] { return a.Moves() >= 4; }));
    // Each phone finds the other away at once: its own forced win runs before the other's call arrives.
    for (Phone* p : {&a, &b}) network.setLatency(p->id, 300ms, 300ms);
    for (Phone* p : {&a, &b}) p->app.run([p] { p->Root()->ConnectionManage().CallForceFinishFromRpc(p->color); });
    ASSERT_TRUE(StepUntil([&] { return BothInViewGame(); }));
    ExpectOneResult(a.color);
    EXPECT_TRUE(Logged(b, "The room holds another result; it is the match's."));
}

TEST_F(OnlineMatch, APhoneThatMissedTheLastMoveBeforeBothForcedWinsShowsTheGameTheRoomKept)
{
    Meet(GridState::Black);
    ASSERT_TRUE(PlayUntil([&] { return a.Moves() >= 4; }));
    ASSERT_TRUE(HoldUntilAsked(a));
    const std::size_t before = a.Moves();
    for (Phone* p : {&a, &b}) network.setLatency(p->id, 300ms, 300ms);
    for (int square = 0; square < 64; ++square) {
        if (!a.Root()->BoardProcess().CanPutGrid(square, a.color)) continue;
        ASSERT_TRUE(a.ui.tap(GameMain::Scene::SquarePath(square))) << a.ui.lastRefusal();
        break;
    }
    ASSERT_TRUE(StepUntil([&] { return a.Moves() == before + 1; }));
    ASSERT_EQ(b.Moves(), before) << "the move is still on its way to B";
    // Each phone forces its own win on the board it has.
    for (Phone* p : {&a, &b}) p->app.run([p] { p->Root()->ConnectionManage().CallForceFinishFromRpc(p->color); });
    ASSERT_TRUE(StepUntil([&] { return BothInViewGame(); }));
    ExpectOneResult(a.Winner());
}

TEST_F(OnlineMatch, AGiveUpWhileTheMasterRoleMovesIsStillUploadedOnce)
{
    Meet(GridState::Black);
    ASSERT_TRUE(PlayUntil([&] { return b.Moves() >= 4; }));
    ASSERT_TRUE(HoldUntilAsked(b));
    // The give-up's call to the master is slow; the master's link goes before it arrives, so
    // the give-up ends the other phone's game while it is not the master yet.
    network.setLatency(a.id, 0ms, 5s);
    ASSERT_TRUE(b.ui.tap("Canvas/Hud/PauseButtons/Pause")) << b.ui.lastRefusal();
    b.app.step();
    ASSERT_TRUE(b.ui.tap("Canvas/Hud/PausePane/Pvp/GiveUp")) << b.ui.lastRefusal();
    b.app.step(2);
    ASSERT_TRUE(b.Root()->GameFlow().IsForceFinished());
    network.setDetectionDelay(a.id, 0s);
    network.cut(a.id, DisconnectCause::ReceiveError);
    network.setLatency(a.id, 0ms, 0ms);
    ASSERT_TRUE(StepUntil([&] { return BothInViewGame(); }));
    ExpectOneResult(GridState::Black);
}

// A phone whose game ends while its link is down, or goes down with the
// finish's call and claim on their way, is still coming back when its claim's
// wait ends. It uploads under the match's id, kept from the room, and stays out
// of the room, so the game is on the server at once and the other phone does
// not wait for it: that one forces its own win after the 20 s, and the
// server's answer gives it the game already kept.
struct OutOfTheRoomCase {
    const char* name;
    // B gives up with its link down; else B forces its own win while A is
    // away, and B's link goes with that call and the claim.
    bool giveUpWhileDown;
    const char* claimLog;
};

void PrintTo(const OutOfTheRoomCase& game, std::ostream* out)
{
    *out << game.name;
}

class OnlineMatchOutOfTheRoom : public OnlineMatch, public testing::WithParamInterface<OutOfTheRoomCase> {};

TEST_P(OnlineMatchOutOfTheRoom, APhoneStillOutWhenItsClaimWaitEndsUploadsUnderTheMatchIdAndStaysOut)
{
    const OutOfTheRoomCase& game = GetParam();
    Meet(GridState::Black);
    ASSERT_TRUE(PlayUntil([&] { return a.Moves() >= 4; }));
    b.app.clock().setTimeScale(10.0);  // B's claim waits 2 s
    if (game.giveUpWhileDown) {
        network.setLatency(b.id, 3s, 0ms);
        network.cut(b.id, DisconnectCause::ReceiveError);
        b.app.step(2);
        b.app.run([&] { b.Root()->ConnectionManage().CallForceFinishFromRpc(a.color); });
    } else {
        a.app.context().setPaused(true);
        ASSERT_TRUE(PlayUntil([&] { return Logged(b, "Disconnected."); }));
        network.setLatency(b.id, 300ms, 0ms);
        ASSERT_TRUE(PlayUntil([&] { return b.Root()->GameFlow().IsFinished(); }));
        b.app.step(2);
        network.setLatency(b.id, 3s, 0ms);
        network.cut(b.id, DisconnectCause::ReceiveError);
    }
    // The way back (3 s each way of the rejoin) takes longer than the claim's wait, but not long.
    ASSERT_TRUE(StepUntil([&] { return b.InViewGame(); }));
    EXPECT_EQ(Server().Hook("state")["games"].size(), 1u) << "B's result is not on the server";
    for (int frame = 0; frame < 8 * 60; ++frame) Frame();
    network.setLatency(b.id, 0ms, 0ms);
    EXPECT_FALSE(b.client->inRoom()) << "the phone whose game has ended came back into the room";
    a.app.context().setPaused(false);
    ASSERT_TRUE(StepUntil([&] { return BothInViewGame(); }));
    ExpectOneResult(game.giveUpWhileDown ? a.color : b.color);
    EXPECT_TRUE(Logged(b, game.claimLog));
    // A forced its own win; the server's answer gave it B's.
    if (!game.giveUpWhileDown) {
        EXPECT_TRUE(Logged(a, "The server holds another result; it is the match's."));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OnlineMatchOutOfTheRoom,
    testing::Values(OutOfTheRoomCase{"ItsForcedWinLostWithItsLink", false,
                                     "The result claim was not answered; uploading under the match id."},
                    OutOfTheRoomCase{
                        "ItsGiveUpWhileItsLinkIsDown", true,
                        "The result could not be claimed: not in the room; uploading under the match id."}),
    [](const testing::TestParamInfo<OutOfTheRoomCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace onlinetest
