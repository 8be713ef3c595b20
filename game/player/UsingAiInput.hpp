#pragma once
// The engine as the game's move source: one search module set once from a
// level's strength, asked on the thread pool. One search runs at a time per
// engine, also when an earlier answer was dropped: the next one waits for it.

#include "engine/AIModule107.hpp"
#include "engine/AbstractReversiInput.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace GameMain::GameProcess::Players {

enum class AiMode : std::int32_t { A = 0, B = 1 };

class UsingAiInput final : public Control::AIModule::AbstractReversiInput {
public:
    UsingAiInput(int level, int depth, AiMode mode, int negativeRatio, bool useTheory, const std::string& pathToCsv);

    // The engine's square for the side owning `me`; the main thread resumes with
    // it. A cancellation ends the await at once; the search itself runs to its
    // end and its answer is dropped.
    platform::Task<int> search(std::uint64_t me, std::uint64_t en, platform::CancellationToken token);

    std::future<int> search() override;
    std::string getName() override { return "ReversiConsoleInput"; }
    void StartAnalyze() override { _AI->StartAnalyze(); }
    void EndAnalyze() override { _AI->EndAnalyze(); }
    void setDebug(bool onoff) override { _AI->setDebug(onoff); }
    void setLogFile(const std::string& filename) override { _AI->setLogFile(filename); }
    void reset() override {}

    const Control::AIModule::AIModule107& Engine() const { return *_AI; }
    // A search is running on the pool (perhaps one nobody waits for any more).
    bool IsSearching() const { return _searching->load(); }

private:
    void ApplyAiSettings(int level, int depth, AiMode mode, int negativeRatio, bool useTheory);

    std::shared_ptr<Control::AIModule::AIModule107> _AI;
    std::shared_ptr<std::atomic<bool>> _searching = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace GameMain::GameProcess::Players
