/*
 * Builds one module per version key up front, then forwards search, analysis, debug and log calls
 * to the one that _searchVersion names. The constructor fills the map before it sets the level,
 * because setLevel looks the version up there and may replace it with the default. Level, debug
 * and log settings reach only the selected module.
 */
#include "AIModuleManager.hpp"

#include "AIModule100.hpp"
#include "AIModule101.hpp"
#include "AIModule102.hpp"
#include "AIModule103.hpp"
#include "AIModule104.hpp"
#include "AIModule105.hpp"
#include "AIModule106.hpp"

#include "engine/AIModule107.hpp"
#include "engine/Random.hpp"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace Control::AIModule {

AIModuleManager::AIModuleManager(std::string v, int level, int max_time, std::optional<std::uint64_t> seed)
    : _searchVersion(std::move(v))
{
    // Keys run to "v1.0.9"; 8 and 9 match no line of the factory, so they hold v1.0.3 modules, and
    // choosing one does not trigger the fallback in setLevel.
    for (int i = 0; i < 10; ++i) {
        const std::string key = "v1.0." + std::to_string(i);
        std::optional<std::uint64_t> moduleSeed;
        if (seed) moduleSeed = Random::derive(*seed, static_cast<std::uint64_t>(i));
        _AI.emplace(key, moduleFactory(key, moduleSeed));
    }
    setLevel(level);
    setLimittime(max_time);
}

std::unique_ptr<AbstractAIModule> AIModuleManager::moduleFactory(const std::string& version,
                                                                 std::optional<std::uint64_t> seed)
{
    if (version == "v1.0.0") return std::make_unique<AIModule100>(seed);
    if (version == "v1.0.1") return std::make_unique<AIModule101>(seed);
    if (version == "v1.0.2") return std::make_unique<AIModule102>(seed);
    if (version == "v1.0.4") return std::make_unique<AIModule104>(seed);
    if (version == "v1.0.5") return std::make_unique<AIModule105>(seed);
    if (version == "v1.0.6") return std::make_unique<AIModule106>("JyosekiCSV", seed);
    if (version == "v1.0.7") return std::make_unique<AIModule107>("JyosekiCSV", seed);
    return std::make_unique<AIModule103>(seed);
}

void AIModuleManager::setLevel(int level)
{
    const int clamped = std::clamp(level, 0, 100);
    // at() throws for an unknown key, but the handler also catches any std::exception from the
    // module's own setLevel. The default key must be in the map, or the second at() throws to the
    // caller.
    try {
        _AI.at(_searchVersion)->setLevel(clamped);
    } catch (const std::exception&) {
        std::cout << "there is no version name '" + _searchVersion + "'\n"
                  << "so we set default version '" + std::string(DEFAULT_SEARCH_VERSION) + "'\n";
        _searchVersion = DEFAULT_SEARCH_VERSION;
        _AI.at(_searchVersion)->setLevel(clamped);
    }
}

void AIModuleManager::setLimittime(int max_time)
{
    // A budget outside 1000 to 600000 is replaced, not clamped: 500 becomes 8000, not 1000.
    _searchLimit = (max_time >= 1000 && max_time <= 600000) ? max_time : 8000;
}

int AIModuleManager::search(std::uint64_t me, std::uint64_t en)
{
    return selected().search(me, en, _searchLimit);
}

void AIModuleManager::StartAnalyze()
{
    selected().StartAnalyze();
}

void AIModuleManager::EndAnalyze()
{
    selected().EndAnalyze();
}

void AIModuleManager::setDebug(bool onoff)
{
    selected().setDebug(onoff);
}

void AIModuleManager::setLogFile(const std::string& filename)
{
    selected().setLogFile(filename);
}

}  // namespace Control::AIModule
