// A rated result against the real local server: the rating after the match
// is fetched from the server and the animation ends on it; a server that
// cannot be reached leaves the rating after as dashes.
#include "RestClientTest.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/net/OstrelApiAccessor.hpp"
#include "game/outgame/CreateOutGameProcessByMode.hpp"
#include "game/record/RecordDataContainerSingleton.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/viewgame/RateView.hpp"
#include "game/viewgame/ResultPresenter.hpp"
#include "game/viewgame/ViewGameHandOff.hpp"
#include "game/viewgame/ViewGameScene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDriver.hpp"
#include "tests/support/RandomGame.hpp"

#include <cmath>

namespace {

using Mode = Settings::GameSettings::GameMode;

// Plays out the end of a rated match against a running server and watches the rating panel. The
// order matters: the account and the API accessor are set up first, the rating is read, the win is
// uploaded, and only then is the result shown, so that the panel's own fetch finds the new rating.
// UseServer can swap the accessor between the upload and the result to make just that fetch fail.
class RatedResultTest : public nettest::RestClientTest {
protected:
    void SetUp() override
    {
        // The base class goes first; the account and the server address used below depend on it.
        RestClientTest::SetUp();
        me = CreateAccount("me");
        StoreAccount(me);
        UseServer(Server().RestBaseUrl());
        ViewGame::RegisterViewGameScene(phone.scenes());
    }
    void UseServer(const std::string& url)
    {
        phone.run([&] {
            Network::Api::OstrelApiAccessor::Create(std::make_shared<Network::Api::OstrelApi>(url, nettest::ApiKey));
        });
    }
    // Asks the server for the account's profile directly, which gives the tests a figure that does
    // not come from the result panel.
    float ServerRate()
    {
        const auto reply = Call([&] { return Api().GetUserData(me.uuid, me.token, {}); });
        EXPECT_TRUE(reply.IsSucceed());
        return reply.receiveData()->data->GetProfile().Rate();
    }
    // A bot match the user (White) won, uploaded as the game does.
    std::shared_ptr<PlayRecord::MatchRecorder> UploadedWin(float beforeRate)
    {
        // The settings describe the same match as the game built below, with the user as White
        // against the same bot, and are in place before the upload process is created.
        phone.run([&] {
            Settings::GameSettings::Create(Mode::BotMatch, "BotUuid", "Bot", GridState::White,
                                           SettingData::AiLevel::AiParameter::Invalid(), beforeRate, 1500.0f);
        });
        auto game = testsupport::PlayRandomGame(17, GridState::White, "BotUuid", "Bot");
        // The random game may end either way, so the winner is set by hand before the upload to
        // make it a win for the user.
        game->RecordData().winnerColor(GridState::White);
        auto process = phone.run(
            [&] { return GameMain::GameProcess::OutGame::CreateOutGameProcessByMode(Mode::BotMatch, *game, {}); });
        EXPECT_TRUE(Call([&] { return process->ServerSendProcess(false, {}); }));
        return game;
    }
    // The scene needs a frame after loadScene before it can be looked up and handed the game. No
    // frame runs after ApplyResult, so a caller can still check the panel as it is before the
    // fetch has been shown.
    void ShowResult(const std::shared_ptr<PlayRecord::MatchRecorder>& game, float beforeRate)
    {
        phone.run([&] {
            DataContainer::RecordDataContainerSingleton::Create(game);
            phone.scenes().loadScene(SceneNames::ViewGame);
        });
        phone.step();
        phone.run([&] {
            auto* presenter = ViewGame::HandOverFinishedGame(*phone.scenes().getSceneByName(SceneNames::ViewGame), game,
                                                             nullptr, beforeRate, false);
            presenter->ApplyResult(Mode::BotMatch, *game, -1);
        });
    }
    // Steps in real time (the fetch runs over loopback) until the condition holds or 15 s pass.
    bool StepUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // The short sleep gives the fetch real time to finish between frames. The condition is
        // tested again after the loop, so one that comes true on the last step still counts.
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            phone.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    nettest::TestAccount me;
    platform::UiDriver ui{phone.context()};
    static constexpr const char* Rate = "Result/Display/Card/Rate/";
};

TEST_F(RatedResultTest, TheAnimationEndsOnTheServersNewRating)
{
    const float before = ServerRate();
    const auto game = UploadedWin(before);
    // Read after the upload and before the result is shown, so it is the value the animation
    // should end on.
    const float after = ServerRate();
    ASSERT_GT(after, before) << "a won rated game raises the rating";
    ShowResult(game, before);
    EXPECT_TRUE(ui.isActive("Result/Display/Card/Win")) << "the outcome shows while the rating is fetched";
    EXPECT_FALSE(ui.isActive(std::string(Rate) + "After"));

    // The labels show whole numbers, so the expected texts are rounded the same way: 1512.6 would
    // read 1513.
    const std::string beforeText = std::to_string(std::lround(before));
    const std::string afterText = std::to_string(std::lround(after));
    auto* view = phone.scenes().findObjectOfType<Result::View::RateView>(true);
    // The start has to be seen before the end is waited for. Before the fetch arrives nothing is
    // animating, so waiting for the end alone would succeed at once and the final checks would
    // read an unfinished panel.
    ASSERT_TRUE(StepUntil([&] { return view->Animating(); })) << "the fetch reached the panel";
    EXPECT_EQ(ui.text(std::string(Rate) + "Before"), beforeText);
    EXPECT_EQ(ui.text(std::string(Rate) + "After"), beforeText) << "the count starts at the old rating";
    ASSERT_TRUE(StepUntil([&] { return !view->Animating(); }));
    EXPECT_EQ(ui.text(std::string(Rate) + "After"), afterText);
    EXPECT_FALSE(ui.isActive(std::string(Rate) + "Change"));
    // The new rating stays enlarged to 1.3 once the count is over, while the change label is
    // hidden again.
    EXPECT_NEAR(platform::rectOf(ui.get(std::string(Rate) + "After")).scale.x, 1.3f, 1e-4);
    EXPECT_TRUE(ui.isActive("Result/Display/Card/Win"));
    EXPECT_TRUE(ui.isActive("Result/Display/Card/PvpMenu"));
}

TEST_F(RatedResultTest, AnUnreachableServerShowsTheRatingAfterAsDashes)
{
    const float before = ServerRate();
    const auto game = UploadedWin(before);
    // Switched only after the upload, which needs the real server; from here on just the result's
    // rating fetch fails.
    UseServer("http://127.0.0.1:1/v1/");
    ShowResult(game, before);
    ASSERT_TRUE(StepUntil([&] { return ui.text(std::string(Rate) + "After") == "----"; }));
    // The old rating is handed over with the game, so it is shown even when the fetch fails.
    EXPECT_EQ(ui.text(std::string(Rate) + "Before"), std::to_string(std::lround(before)));
    EXPECT_FALSE(ui.isActive(std::string(Rate) + "Change"));
}

}  // namespace
