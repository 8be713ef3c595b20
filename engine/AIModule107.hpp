#pragma once
// Search module v1.0.7, the game's engine: the opening book first, then the
// shared NegaScout search, then the choice under the strength controls (a
// percentage chance of the lowest root entry, and a handicap that plays the
// second-highest value).

#include "BookFirst.hpp"
#include "NegaScoutCore.hpp"
#include "RootList.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace Control::AIModule {

class AIModule107 : public NegaScoutCore {
public:
    // One optional seed drives the module's generator, the table's keys and the book's generator.
    explicit AIModule107(const std::string& josekiPath, std::optional<std::uint64_t> seed = std::nullopt);

    std::string file_version() const override { return "v1.0.7"; }
    int search(std::uint64_t me, std::uint64_t en, int limit) override;
    void setLevel(int level) override;

    void setDepth(int depth);
    void setNegativeRatio(int ratio);
    void setHandicapEval(bool enable) { _useHandicapEval = enable; }
    void setPatternLevel(int patternLevel);
    void useJosekiPattern(bool enable) { _useJosekiPattern = enable; }
    void reset() { hashs().reset(); }

    // The root entry played for a draw r (0..99) under the negative ratio and the handicap.
    static const RootEntry& choose(const RootList& list, int r, int ratio, bool handicap);

    int negativeRatio() const { return _nagative_ratio; }
    bool handicapEval() const { return _useHandicapEval; }
    bool josekiEnabled() const { return _useJosekiPattern; }
    int patternLevel() const { return _pattern_level; }
    HashManager& hashs() { return *NegaScoutCore::hashs(); }

    std::int32_t _randomize(int val, int percentage);

protected:
    void _traceSettings() override;

private:
    int _nagative_ratio = 0;
    bool _useHandicapEval = false;
    BookFirst _book;
    int _pattern_level = 0;
    bool _useJosekiPattern = true;
};

}  // namespace Control::AIModule
