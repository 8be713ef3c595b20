#pragma once
// The engine's strength for one opponent: a value copied wherever it goes.

#include <cstdint>
#include <string>

namespace SettingData::AiLevel {

enum class AiMode : std::int32_t {
    A = 0,
    B = 1,  // the handicap evaluation
};

class AiParameter {
public:
    AiParameter() = default;
    AiParameter(std::int32_t level, std::int32_t maxDepth, AiMode aiMode, std::int32_t negativeRatio, bool useTheory);

    // What a game against a person carries.
    static AiParameter Invalid();

    std::int32_t level() const { return _level; }
    void level(std::int32_t value) { _level = value; }
    std::int32_t maxDepth() const { return _maxDepth; }
    AiMode aiMode() const { return _aiMode; }
    // Percent chance of the worst root move.
    std::int32_t negativeRatio() const { return _negativeRatio; }
    // Whether the opening book is consulted.
    bool useTheory() const { return _useTheory; }

    // "AI : Level:{0}, Depth:{1}, Mode:{2}, Negative:{3}"
    std::string ToString() const;

    friend bool operator==(const AiParameter&, const AiParameter&) = default;

private:
    std::int32_t _level = 0;
    std::int32_t _maxDepth = 0;
    AiMode _aiMode = AiMode::A;
    std::int32_t _negativeRatio = 0;
    bool _useTheory = false;
};

// The enumerator's name; a value outside the enumeration as its number.
std::string ToString(AiMode mode);

}  // namespace SettingData::AiLevel
