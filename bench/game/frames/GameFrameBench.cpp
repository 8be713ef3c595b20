// The game scene while the engine thinks at the top practice level: the
// longest frame (a frame = the phone's step plus its draw list, as the window
// runs it at 60 frames per second) and the time from "the engine's turn" to
// its move on the board, against the 500 ms floor of the engine player. The
// process is pinned to one core by default, so the engine's thread and the
// frame loop share it.
//
//   ostrel-bench-gameframes [--moves N] [--all-cores]

#include "foundation/SceneNames.hpp"
#include "game/board/BoardProcess.hpp"
#include "game/core/GameSingleton.hpp"
#include "game/core/IOutGameProcessByMode.hpp"
#include "game/flow/GameFlow.hpp"
#include "game/player/AIPlayer.hpp"
#include "game/scene/GameMainScene.hpp"
#include "game/settings/GameEnvironment.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/JyosekiFiles.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/ui/DrawList.hpp"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// Closes the game without ads, saving or result handling: the server step reports success without
// sending anything, so the bench needs no server and the after-game work adds nothing of its own
// to the frames.
class NoAfterGame final : public GameMain::GameProcess::OutGame::IOutGameProcessByMode {
public:
    std::shared_ptr<MobileAdsSupport::IAdsHelper> SetUpAds() override { return nullptr; }
    platform::Task<bool> ServerSendProcess(bool, platform::CancellationToken) override { co_return true; }
    void LocalProcess() override {}
    void ApplyResult(Result::ResultPresenter*) override {}
};

}  // namespace

int main(int argc, char** argv)
{
    // A Reversi game has at most 60 moves, so this default never cuts one short.
    int maxMoves = 1000;
    bool oneCore = true;
    for (int i = 1; i < argc; ++i) {
        // A --moves with no value after it falls through to the usage message. A value of 0 ends
        // the loop on its first frame, and the run then exits with 1 for want of an answer.
        if (std::strcmp(argv[i], "--moves") == 0 && i + 1 < argc) maxMoves = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--all-cores") == 0) oneCore = false;
        else {
            std::fprintf(stderr, "usage: %s [--moves N] [--all-cores]\n", argv[0]);
            return 2;
        }
    }
    // Done before the phone exists, because a thread inherits the affinity of the thread that
    // starts it; one started earlier would keep all its cores.
    if (oneCore) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(sched_getcpu(), &set);
        if (sched_setaffinity(0, sizeof set, &set) != 0) std::perror("sched_setaffinity");
    }

    // The process id keeps runs going on at the same time out of each other's data.
    const auto dataDir = std::filesystem::temp_directory_path() / ("ostrel-gameframes-" + std::to_string(::getpid()));
    platform::AppContext phone;
    platform::AppContext::Scope current(phone);
    platform::PhoneStorage::install(phone, dataDir);
    SetUpApp::JyosekiFiles::CheckLoadedJyosekiFile();
    const auto& levels = SetUpApp::GameEnvironment::instance()->ResourcesPack().AiLevelDatabase().AiParameters();
    // Takes the last entry as the top level, so it relies on the database being non-empty and
    // listed in rising order.
    const auto top = levels.back();
    // The engine opens, so every second move is its own.
    Settings::GameSettings::Create(Settings::GameSettings::GameMode::Single, "",
                                   "AI:Level" + std::to_string(top.level()), GridState::White, top, -1, -1);

    GameMain::Scene::GameMainSceneOptions options;
    options.outGameProcessMaker = [](auto, auto, const auto&) { return std::make_unique<NoAfterGame>(); };
    phone.scenes().registerScene(SceneNames::GameMain, [options](platform::Scene& scene) {
        GameMain::Scene::BuildGameMainScene(scene, options);
    });
    // A bare scene under the result scene's name, so moving on to it builds none of the real one.
    phone.scenes().registerScene(SceneNames::ViewGame, [](platform::Scene& scene) { scene.createObject("Result"); });
    phone.scenes().loadScene(SceneNames::GameMain);

    const auto interval = std::chrono::nanoseconds(1'000'000'000 / 60);
    std::vector<double> thinkingFrames;
    std::vector<double> answers;
    double longestOtherFrame = 0;
    int engineMoves = 0;
    Clock::time_point turnStarted{};
    bool engineTurn = false;
    auto next = Clock::now();
    for (;;) {
        const auto begin = Clock::now();
        phone.step();
        (void)platform::buildDrawList(phone);
        const double frameMs = Ms(Clock::now() - begin).count();

        // Looked up again after each step, since a step can end the scene and take the game with
        // it.
        auto* root = GameMain::GameSingleton::Instance(phone);
        if (root == nullptr) break;
        auto& flow = root->GameFlow();
        // Leaves before anything is recorded: the frame that ends the game is in neither list, and
        // an engine move that ends it adds no answer.
        if (flow.IsFinished() || engineMoves >= maxMoves) break;
        const bool nowEngine = flow.NowPlayer() == &flow.OtherPlayer();
        // engineTurn still holds what the previous frame saw, so the frame that hands the turn
        // over counts as an other frame and the one that brings the engine's move as a thinking
        // frame.
        if (engineTurn) thinkingFrames.push_back(frameMs);
        else longestOtherFrame = std::max(longestOtherFrame, frameMs);
        if (nowEngine && !engineTurn) turnStarted = Clock::now();
        // Both ends of an answer are read after a frame's work, so its length is only as fine as
        // the frame spacing.
        if (!nowEngine && engineTurn) {
            answers.push_back(Ms(Clock::now() - turnStarted).count());
            ++engineMoves;
        }
        engineTurn = nowEngine;
        // Plays the first square accepted, from 0 up. The result only stops the scan, so the call
        // itself has to place the disc. This runs after frameMs is taken and stays out of the
        // frame times.
        if (flow.NowPlayer() == &flow.MyPlayer()) {
            for (int square = 0; square < 64; ++square)
                if (flow.MyPlayer().CheckCanPutPosition(square)) break;
        }
        next += interval;
        const auto now = Clock::now();
        // A late frame moves the schedule instead of being caught up: after a 40 ms frame the next
        // starts at once and the 16.7 ms spacing counts from there, with no burst of short frames.
        if (next > now) std::this_thread::sleep_for(next - now);
        else next = now;
    }
    std::filesystem::remove_all(dataDir);

    if (answers.empty()) {
        std::fprintf(stderr, "no engine move was measured\n");
        return 1;
    }
    std::sort(thinkingFrames.begin(), thinkingFrames.end());
    const double longest = thinkingFrames.empty() ? 0 : thinkingFrames.back();
    // The index stays below the size for any non-empty list: 200 frames give 198, a single frame
    // gives 0.
    const double p99 = thinkingFrames.empty() ? 0 : thinkingFrames[thinkingFrames.size() * 99 / 100];
    const double slowest = *std::max_element(answers.begin(), answers.end());
    const double mean = std::accumulate(answers.begin(), answers.end(), 0.0) / static_cast<double>(answers.size());
    const double floorMs = GameMain::GameProcess::Players::AIPlayer::WaitMilTime;
    std::printf("level %d (depth %d), %s, %d engine moves, %zu frames while it thought\n", top.level(), top.maxDepth(),
                oneCore ? "one core" : "all cores", engineMoves, thinkingFrames.size());
    std::printf("longest frame while the engine thinks: %.2f ms (99th percentile %.2f ms; target <= 20 ms)\n", longest,
                p99);
    std::printf("longest frame otherwise: %.2f ms\n", longestOtherFrame);
    std::printf("engine answer: slowest %.1f ms, mean %.1f ms; beyond the %.0f ms floor: %.1f ms (target <= 500 ms)\n",
                slowest, mean, floorMs, std::max(0.0, slowest - floorMs));
    // Both targets must hold for status 0. With a 500 ms floor, a slowest answer of 900 ms is 400
    // ms beyond it and passes, while 1,100 ms fails.
    return longest <= 20.0 && slowest - floorMs <= 500.0 ? 0 : 1;
}
