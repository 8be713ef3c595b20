#pragma once
// One entry of the practice level table: the engine settings of a level, with
// the field names the game's level data uses, and how the game applies them
// to a search module (level first, so the explicit depth and ratio win).

#include "engine/AIModule107.hpp"

#include <iosfwd>
#include <string>
#include <vector>

namespace tools::trainer {

struct LevelSetting {
    int level = 1;
    int maxDepth = 1;
    int aiMode = 0;  // 0: A, the best value; 1: B, the second-best value
    int negativeRatio = 0;
    bool useTheory = false;

    void applyTo(Control::AIModule::AIModule107& module) const;
    std::string text() const;  // "depth 4, ratio 20, mode A, book off"

    friend bool operator==(const LevelSetting&, const LevelSetting&) = default;
};

// The level table file: a JSON array of objects with the fields "_level",
// "_maxDepth", "_aiMode" (0 A, 1 B), "_negativeRatio" and "_useTheory", in level order.
std::vector<LevelSetting> parseLevelTable(const std::string& json);
std::vector<LevelSetting> loadLevelTable(const std::string& path);
std::string levelTableJson(const std::vector<LevelSetting>& table);

}  // namespace tools::trainer
