#pragma once
// The version registry: one instance of every search-module version, built
// once, of which one is selected by its version text ("v1.0.0" to "v1.0.7")
// and driven with a strength level and a time budget. A text that names no
// module falls back to "v1.0.6" at the first setLevel (the constructor's).
//
// The modules of v1.0.5, v1.0.6 and v1.0.7 each load (and rewrite) the book in
// the folder "JyosekiCSV" of the working directory.

#include "engine/AbstractAIModule.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Control::AIModule {

class AIModuleManager {
public:
    static constexpr char DEFAULT_SEARCH_VERSION[] = "v1.0.6";

    // A seed makes every module's generators reproducible (one derived seed per version key).
    AIModuleManager(std::string v, int level, int max_time, std::optional<std::uint64_t> seed = std::nullopt);

    // A new module for a version text; any text but "v1.0.0" to "v1.0.7" gives v1.0.3.
    static std::unique_ptr<AbstractAIModule> moduleFactory(const std::string& version,
                                                           std::optional<std::uint64_t> seed = std::nullopt);

    void setLevel(int level);
    int search(std::uint64_t me, std::uint64_t en);
    void StartAnalyze();
    void EndAnalyze();
    void setDebug(bool onoff);
    void setLogFile(const std::string& filename);
    // Does nothing: the selected module keeps its table across games.
    void reset() {}

    const std::string& searchVersion() const { return _searchVersion; }
    int searchLimit() const { return _searchLimit; }
    AbstractAIModule& selected() { return *_AI.at(_searchVersion); }
    AbstractAIModule& module(const std::string& version) { return *_AI.at(version); }

private:
    void setLimittime(int max_time);

    std::map<std::string, std::unique_ptr<AbstractAIModule>> _AI;
    std::string _searchVersion;
    int _searchLimit = 8000;
};

}  // namespace Control::AIModule
