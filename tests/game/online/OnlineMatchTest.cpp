// Whole online matches between two phones in one process: each ends the same
// way on both phones and leaves exactly one game on the server, also when a
// phone pauses, drops, stays away or loses its link while the game ends.
#include "OnlineMatchFixture.hpp"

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
    b.idle = true;
    ASSERT_TRUE(PlayUntil([&] {
        auto& flow = b.Root()->GameFlow();
        return flow.NowPlayer() == &flow.MyPlayer();
    }));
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
    b.app.context().setPaused(false);
    ASSERT_TRUE(PlayUntil([&] { return Logged(a, "Reconnected."); }));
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
    b.idle = true;
    ASSERT_TRUE(PlayUntil([&] {
        auto& flow = b.Root()->GameFlow();
        return flow.NowPlayer() == &flow.MyPlayer();
    }));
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

TEST_F(OnlineMatch, TheMastersClaimLostWithItsLinkAtTheEndStillGivesOneUpload)
{
    startRows = DrawInOneMove();
    Meet(GridState::Black);
    network.setLatency(a.id, 300ms, 0ms);
    ASSERT_TRUE(PlayUntil([&] { return a.Root()->GameFlow().IsFinished(); }));
    Frame();
    Frame();
    // The claim of the result is on its way when the link goes.
    network.cut(a.id, DisconnectCause::ReceiveError);
    ASSERT_TRUE(PlayUntil([&] { return BothInViewGame(); }));
    ExpectOneResult(GridState::None);
}

}  // namespace
}  // namespace onlinetest
