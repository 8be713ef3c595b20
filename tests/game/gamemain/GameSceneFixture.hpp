#pragma once
// A phone with the game scene "GameMain" built by its real builder, on a
// fresh temporary data folder (the engine player brings its book), and an after-game
// process that only counts what the game asks of it.

#include "foundation/GridState.hpp"
#include "foundation/SceneNames.hpp"
#include "foundation/SharedUi.hpp"
#include "foundation/net/OstrelApi.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "game/board/BoardProcess.hpp"
#include "game/connection/ConnectionManage.hpp"
#include "game/core/GameSingleton.hpp"
#include "game/core/IOutGameProcessByMode.hpp"
#include "game/flow/GameFlow.hpp"
#include "game/scene/GameMainScene.hpp"
#include "game/settings/AiParameter.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/JyosekiFiles.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/ui/UiDriver.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace gamescene {

using GameMain::GameProcess::BoardProcess;
using GameMain::GameProcess::GameFlow;
using GameMode = Settings::GameSettings::GameMode;

struct OutGameCalls {
    int localProcess = 0;
    int serverSend = 0;
    int applyResult = 0;
    bool serverAnswer = true;
    GridState winnerAtUpload = GridState::Undefined;
};

class CountingOutGameProcess final : public GameMain::GameProcess::OutGame::IOutGameProcessByMode {
public:
    CountingOutGameProcess(std::shared_ptr<OutGameCalls> calls, PlayRecord::MatchRecorder recorder)
        : _calls(std::move(calls)), _recorder(std::move(recorder))
    {}
    std::shared_ptr<MobileAdsSupport::IAdsHelper> SetUpAds() override { return nullptr; }
    platform::Task<bool> ServerSendProcess(bool, platform::CancellationToken) override
    {
        ++_calls->serverSend;
        _calls->winnerAtUpload = _recorder.RecordData().winnerColor();
        co_return _calls->serverAnswer;
    }
    void LocalProcess() override { ++_calls->localProcess; }
    void ApplyResult(Result::ResultPresenter*) override { ++_calls->applyResult; }

private:
    std::shared_ptr<OutGameCalls> _calls;
    PlayRecord::MatchRecorder _recorder;
};

// Eight rows of 'B', 'W' and '.', row y = 0 (squares a1..h1) first.
using Rows = std::vector<std::string>;

inline void SetPosition(GameBoard& board, const Rows& rows)
{
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            board.gridInfos()[y][x].SetState(c == 'B'       ? GridState::Black
                                                 : c == 'W' ? GridState::White
                                                            : GridState::None);
        }
}

// Lays out a position once the game has set its board up, before the turn loop runs.
class StartPosition : public platform::Component {
public:
    explicit StartPosition(Rows rows) : _rows(std::move(rows)) {}

protected:
    void onCreate() override
    {
        auto* root = GameMain::GameSingleton::Instance(context());
        SetPosition(root->BoardProcess().Board(), _rows);
    }

private:
    Rows _rows;
};

class GameScene : public ::testing::Test {
protected:
    // A cheap engine: depth 1, no book, no random worst move.
    static SettingData::AiLevel::AiParameter QuickLevel() { return {1, 1, SettingData::AiLevel::AiMode::A, 0, false}; }

    void SetUp() override
    {
        platform::PhoneStorage::install(phone.context(), data.path() / "data", OSTREL_RESOURCE_DIR);
        phone.run([] {
            // A server that refuses at once: the rating fetch at the end fails fast.
            Network::Api::OstrelApiAccessor::Create(
                std::make_shared<Network::Api::OstrelApi>("http://127.0.0.1:1/v1/", "test-key"));
        });
        phone.registerScene(SceneNames::ViewGame, [](platform::Scene& scene) { scene.createObject("Result"); });
        phone.registerScene(SceneNames::Top, [](platform::Scene& scene) { scene.createObject("Title"); });
        phone.registerScene("Other", [](platform::Scene& scene) { scene.createObject("Nothing"); });
        GameMain::Scene::GameMainSceneOptions options;
        options.outGameProcessMaker = [calls = calls](GameMode, PlayRecord::MatchRecorder recorder,
                                                      const SettingData::AiLevel::AiParameter&) {
            return std::make_unique<CountingOutGameProcess>(calls, std::move(recorder));
        };
        phone.registerScene(SceneNames::GameMain, [this, options](platform::Scene& scene) {
            GenericUIParts::BuildSharedUi(scene);
            GameMain::Scene::BuildGameMainScene(scene, options);
            if (!startRows.empty()) scene.createObject("StartPosition").addComponent<StartPosition>(startRows);
        });
    }

    // Loads "GameMain" for a new game; rows lay out a start position.
    void StartGame(GameMode mode, GridState myColor, Rows rows = {},
                   SettingData::AiLevel::AiParameter level = QuickLevel())
    {
        phone.run([&] {
            Settings::GameSettings::Create(mode, mode == GameMode::Single ? "" : "BotUuid",
                                           mode == GameMode::Single ? "AI:Level1" : "Bot", myColor, level, -1, -1);
        });
        startRows = std::move(rows);
        phone.loadScene(SceneNames::GameMain);
    }

    void TearDown() override
    {
        if (!HasFailure()) return;
        for (const auto level : {platform::LogLevel::Warning, platform::LogLevel::Error})
            for (const auto& line : phone.log().lines(level)) std::cerr << "log: " << line << "\n";
    }

    GameMain::GameSingleton* Root() { return GameMain::GameSingleton::Instance(phone.context()); }
    GameMain::GameSingleton& LiveRoot()
    {
        if (auto* root = Root()) return *root;
        throw std::logic_error("the game scene is gone");
    }
    GameFlow& Flow() { return LiveRoot().GameFlow(); }
    BoardProcess& Board() { return LiveRoot().BoardProcess(); }

    // Taps a square as a user would, through the driver.
    bool Tap(int square)
    {
        const bool tapped = ui.tap(GameMain::Scene::SquarePath(square));
        EXPECT_TRUE(tapped) << ui.lastRefusal();
        return tapped;
    }

    // Steps until the user is asked to move (true) or the game has finished (false).
    bool UntilMyMove()
    {
        EXPECT_TRUE(StepUntilReal([&] { return Flow().IsFinished() || (Flow().NowPlayer() == &Flow().MyPlayer()); }));
        return !Flow().IsFinished();
    }

    // Steps frames, letting real time pass too (replies from the network), until condition holds.
    bool StepUntilReal(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            phone.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool UntilViewGame()
    {
        return StepUntilReal([&] { return phone.scenes().getSceneByName(SceneNames::ViewGame).isValid(); });
    }

    int FirstLegal(GridState color)
    {
        for (int square = 0; square < 64; ++square)
            if (Board().CanPutGrid(square, color)) return square;
        return -1;
    }

    testsupport::TempFolder data{"gamescene"};
    platform::AppHarness phone;
    platform::UiDriver ui{phone.context()};
    std::shared_ptr<OutGameCalls> calls = std::make_shared<OutGameCalls>();
    Rows startRows;
};

}  // namespace gamescene
