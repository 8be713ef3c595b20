/*
 * Turns level settings into calls on a search module, into a short text, and from and to JSON.
 * loadLevelTable() reads a file and hands its text to parseLevelTable(), which throws
 * std::runtime_error at the first bad entry, so a partial table is never returned;
 * levelTableJson() writes the form that the parser reads.
 */
#include "LevelSetting.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tools::trainer {

void LevelSetting::applyTo(Control::AIModule::AIModule107& module) const
{
    module.setLevel(level);
    module.setDepth(maxDepth);
    module.setHandicapEval(aiMode == 1);
    // Only the off case is set: with useTheory true the pattern level stays as the calls above
    // leave it.
    if (!useTheory) module.setPatternLevel(-1);
    module.setNegativeRatio(negativeRatio);
}

std::string LevelSetting::text() const
{
    return "depth " + std::to_string(maxDepth) + ", ratio " + std::to_string(negativeRatio) + ", mode " +
        (aiMode == 1 ? "B" : "A") + ", book " + (useTheory ? "on" : "off");
}

std::vector<LevelSetting> parseLevelTable(const std::string& text)
{
    // With exceptions switched off, bad JSON comes back as a discarded value and gets the same
    // error as a non-array.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) throw std::runtime_error("level table: not a JSON array");
    std::vector<LevelSetting> table;
    for (const auto& e : json) {
        if (!e.is_object()) throw std::runtime_error("level table: an entry is not an object");
        auto integer = [&e](const char* key) {
            const auto it = e.find(key);
            // A number written as 4.0 is a float to the library and is refused.
            if (it == e.end() || !it->is_number_integer())
                throw std::runtime_error(std::string("level table: no integer ") + key);
            return it->get<int>();
        };
        const auto theory = e.find("_useTheory");
        if (theory == e.end() || !theory->is_boolean()) throw std::runtime_error("level table: no boolean _useTheory");
        LevelSetting s{integer("_level"), integer("_maxDepth"), integer("_aiMode"), integer("_negativeRatio"),
                       theory->get<bool>()};
        if (s.aiMode != 0 && s.aiMode != 1) throw std::runtime_error("level table: _aiMode must be 0 or 1");
        // Both ends are allowed; the level number itself, the order of entries and duplicates are
        // not checked.
        if (s.maxDepth < 1 || s.maxDepth > 32) throw std::runtime_error("level table: _maxDepth out of 1..32");
        if (s.negativeRatio < 0 || s.negativeRatio > 100)
            throw std::runtime_error("level table: _negativeRatio out of 0..100");
        table.push_back(s);
    }
    return table;
}

std::vector<LevelSetting> loadLevelTable(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    // An empty file leaves the text empty, which the parser refuses as not an array.
    text << in.rdbuf();
    return parseLevelTable(text.str());
}

std::string levelTableJson(const std::vector<LevelSetting>& table)
{
    // One entry per line, fields in the record's order.
    std::string out = "[\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const LevelSetting& s = table[i];
        out += "  {\"_level\": " + std::to_string(s.level) + ", \"_maxDepth\": " + std::to_string(s.maxDepth) +
            ", \"_aiMode\": " + std::to_string(s.aiMode) + ", \"_negativeRatio\": " + std::to_string(s.negativeRatio) +
            ", \"_useTheory\": " + (s.useTheory ? "true" : "false") + "}";
        // JSON allows no comma after the last entry.
        out += i + 1 < table.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

}  // namespace tools::trainer
