/*
 * Configures one engine at construction and runs its searches on the thread pool. A shared flag
 * serialises them: search waits until it is down, raises it before handing over the job, and the
 * job lowers it when the engine returns. The settings must therefore be complete before the first
 * search.
 */
#include "game/player/UsingAiInput.hpp"

#include "platform/task/FrameAwaits.hpp"
#include "platform/task/RunOnThreadPool.hpp"

namespace GameMain::GameProcess::Players {

UsingAiInput::UsingAiInput(int level, int depth, AiMode mode, int negativeRatio, bool useTheory,
                           const std::string& pathToCsv)
    : _AI(std::make_shared<Control::AIModule::AIModule107>(pathToCsv))
{
    ApplyAiSettings(level, depth, mode, negativeRatio, useTheory);
}

void UsingAiInput::ApplyAiSettings(int level, int depth, AiMode mode, int negativeRatio, bool useTheory)
{
    // setLevel also sets the book level, so the later calls come after it.
    _AI->setLevel(level);
    _AI->setDepth(depth);
    _AI->setHandicapEval(mode == AiMode::B);
    if (!useTheory) _AI->setPatternLevel(-1);
    _AI->setNegativeRatio(negativeRatio);
}

platform::Task<int> UsingAiInput::search(std::uint64_t me, std::uint64_t en, platform::CancellationToken token)
{
    const auto searching = _searching;
    const auto idle = [searching] { return !searching->load(); };
    if (!idle()) co_await platform::waitUntil(idle, token);
    searching->store(true);
    const auto engine = _AI;
    // The job holds the engine and the flag through copied shared pointers, so it can outlast this
    // object.
    const auto job = [engine, searching, me, en] {
        // The destructor lowers the flag on a return and on an exception alike; otherwise later
        // searches would wait forever.
        struct Done {
            std::atomic<bool>& flag;
            ~Done() { flag.store(false); }
        } done{*searching};
        return engine->search(me, en, 1000);
    };
    co_return co_await platform::runOnThreadPool(job, token);
}

std::future<int> UsingAiInput::search()
{
    // No search runs in this form: the future is already complete and holds 0.
    std::promise<int> none;
    none.set_value(0);
    return none.get_future();
}

}  // namespace GameMain::GameProcess::Players
