#pragma once
// A move source that runs a second version on the same position before the
// main one, only so that the second version's analysis log records what it
// would have played; the main version's answer is the one returned. Its log
// file is the main one's with "_comp" before the last dot.

#include "AIModuleManager.hpp"
#include "WorkbenchClock.hpp"

#include "engine/AbstractReversiInput.hpp"

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace Control::AIModule {

class ReversiCompareAIInput : public AbstractReversiInput {
public:
    ReversiCompareAIInput(std::string version, int level, int max_time, std::string version_comp, int level_comp,
                          int max_time_comp, std::optional<std::uint64_t> seed = std::nullopt,
                          std::optional<std::uint64_t> seed_comp = std::nullopt,
                          std::shared_ptr<WorkbenchClock> clock = WorkbenchClock::real());

    std::future<int> search() override { return GetInputAsync(); }
    std::future<int> GetInputAsync();
    std::future<int> search(std::uint64_t me, std::uint64_t en);
    void setStone(std::uint64_t me, std::uint64_t en);

    std::string getName() override { return "ReversiConsoleInput"; }
    void StartAnalyze() override;
    void EndAnalyze() override;
    void setDebug(bool onoff) override;
    void setLogFile(const std::string& filename) override;
    void reset() override;

    // "a.b.txt" gives "a.b_comp.txt"; a name without a dot gets "_comp" appended.
    static std::string compLogName(const std::string& filename);

    const std::string& version() const { return _version; }
    int level() const { return _level; }
    int maxTime() const { return _maxTime; }
    const std::string& versionComp() const { return _version_comp; }
    int levelComp() const { return _level_comp; }
    int maxTimeComp() const { return _maxTime_comp; }

private:
    AIModuleManager _AI;
    AIModuleManager _AI_comp;
    std::uint64_t _mystone = 0;
    std::uint64_t _enstone = 0;
    std::string _version;
    int _level;
    int _maxTime;
    std::string _version_comp;
    int _level_comp;
    int _maxTime_comp;
    std::shared_ptr<WorkbenchClock> _clock;
};

}  // namespace Control::AIModule
