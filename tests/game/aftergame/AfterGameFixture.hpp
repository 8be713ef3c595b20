#pragma once
// A phone on a temporary data folder with the scenes after a game ("LevelSelect",
// "ViewGame") and the real "GameMain", and helpers that read what the replay board
// shows and what the rules say the board was after a move.

#include "foundation/GridState.hpp"
#include "foundation/SceneNames.hpp"
#include "game/board/GameBoard.hpp"
#include "game/levelselect/LevelSelectScene.hpp"
#include "game/record/MatchRecorder.hpp"
#include "game/record/RecordDataContainerSingleton.hpp"
#include "game/scene/GameMainScene.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/viewgame/ResultPresenter.hpp"
#include "game/viewgame/ViewGameHandOff.hpp"
#include "game/viewgame/ViewGameScene.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/ui/UiDriver.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace aftergame {

using Position = std::array<std::array<GridState, 8>, 8>;  // [y][x]
using GameMode = Settings::GameSettings::GameMode;

inline std::string CellName(int x, int y)
{
    return {static_cast<char>('a' + x), static_cast<char>('1' + y)};
}

// The board after the first `count` moves of the record, replayed by the rules.
inline Position RulesPosition(const std::vector<PlayRecord::Playing::PutGridData>& moves, int count)
{
    GameBoard board;
    board.InitializeBoard();
    for (int i = 0; i < count; ++i) {
        std::vector<GridPoint> flips;
        EXPECT_TRUE(board.PutGrid(moves[static_cast<std::size_t>(i)].point(),
                                  moves[static_cast<std::size_t>(i)].putColor(), flips))
            << "move " << i;
    }
    Position position{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) position[y][x] = board.gridInfos()[y][x].State();
    return position;
}

inline std::string Describe(const Position& position)
{
    std::string text;
    for (const auto& row : position) {
        for (GridState cell : row) text += cell == GridState::Black ? 'B' : cell == GridState::White ? 'W' : '.';
        text += '\n';
    }
    return text;
}

// The moves of a recorded game in which one side passes at least once.
inline bool HasPass(const std::vector<PlayRecord::Playing::PutGridData>& moves)
{
    for (std::size_t i = 1; i < moves.size(); ++i)
        if (moves[i].putColor() == moves[i - 1].putColor()) return true;
    return false;
}

class AfterGamePhone : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::PhoneStorage::install(phone.context(), data.path() / "data", OSTREL_RESOURCE_DIR);
        Practice::LevelSelect::RegisterLevelSelectScene(phone.scenes());
        ViewGame::RegisterViewGameScene(phone.scenes());
        GameMain::Scene::RegisterGameMainScene(phone.scenes());
    }

    platform::PreferencesStore& Prefs() { return platform::PhoneStorage::of(phone.context()).preferences(); }

    // What the replay board draws: each cell's disc by its sprite, or None when hidden.
    Position Shown()
    {
        Position position{};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const std::string stone = "Canvas/Board/" + CellName(x, y) + "/Stone";
                if (!ui.isActive(stone)) {
                    position[y][x] = GridState::None;
                } else {
                    position[y][x] = ui.sprite(stone).name() == "disc_black" ? GridState::Black : GridState::White;
                }
            }
        return position;
    }
    // The cells whose last-move mark is lit.
    std::vector<std::string> Marks()
    {
        std::vector<std::string> lit;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (ui.isActive("Canvas/Board/" + CellName(x, y) + "/LastMove")) lit.push_back(CellName(x, y));
        return lit;
    }

    // At least `frames` frames, and at least a few seconds of real time for
    // what runs off the main thread (the rating fetch at the end of a game).
    bool StepUntil(const std::function<bool()>& condition, int frames = 600)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int frame = 0; !condition(); ++frame) {
            if (frame >= frames && std::chrono::steady_clock::now() > until) return false;
            phone.step();
            if (frame >= frames) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool SceneLoaded(const char* name) { return phone.scenes().getSceneByName(name).isValid(); }

    // Loads "ViewGame" beside nothing and hands it the finished game as the game scene does.
    Result::ResultPresenter* ShowResult(const std::shared_ptr<PlayRecord::MatchRecorder>& recorder, GameMode mode,
                                        int level, std::shared_ptr<MobileAdsSupport::IAdsHelper> ads = nullptr,
                                        float beforeRateWhenBattleFinished = -1.0f)
    {
        phone.run([&] {
            DataContainer::RecordDataContainerSingleton::Create(recorder);
            phone.scenes().loadScene(SceneNames::ViewGame);
        });
        phone.step();
        return phone.run([&] {
            auto* presenter =
                ViewGame::HandOverFinishedGame(*phone.scenes().getSceneByName(SceneNames::ViewGame), recorder,
                                               std::move(ads), beforeRateWhenBattleFinished, false);
            presenter->ApplyResult(mode, *recorder, level);
            return presenter;
        });
    }

    testsupport::TempFolder data{"aftergame"};
    platform::AppHarness phone;
    platform::UiDriver ui{phone.context()};
};

}  // namespace aftergame
