#pragma once
// A move source that plays with one search-module version through the version
// registry. It reads the board through the driver's command, searches on a
// task of its own and never answers in under a second (see paceAnswer).

#include "AIModuleManager.hpp"
#include "WorkbenchClock.hpp"

#include "engine/AbstractReversiInput.hpp"

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace Control::AIModule {

class ReversiAIInput : public AbstractReversiInput {
public:
    ReversiAIInput(std::string version, int level, int max_time, std::optional<std::uint64_t> seed = std::nullopt,
                   std::shared_ptr<WorkbenchClock> clock = WorkbenchClock::real());

    std::future<int> search() override { return GetInputAsync(); }
    std::future<int> GetInputAsync();
    // The same search on boards given directly (side to move first).
    std::future<int> search(std::uint64_t me, std::uint64_t en);
    void setStone(std::uint64_t me, std::uint64_t en);

    std::string getName() override { return "ReversiConsoleInput"; }
    void StartAnalyze() override { _AI.StartAnalyze(); }
    void EndAnalyze() override { _AI.EndAnalyze(); }
    void setDebug(bool onoff) override { _AI.setDebug(onoff); }
    void setLogFile(const std::string& filename) override { _AI.setLogFile(filename); }
    void reset() override { _AI.reset(); }

    AIModuleManager& manager() { return _AI; }

    const std::string& version() const { return _version; }
    int level() const { return _level; }
    int maxTime() const { return _maxTime; }

private:
    AIModuleManager _AI;
    std::uint64_t _mystone = 0;
    std::uint64_t _enstone = 0;
    std::string _version;
    int _level;
    int _maxTime;
    std::shared_ptr<WorkbenchClock> _clock;
};

}  // namespace Control::AIModule
