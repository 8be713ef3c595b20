#pragma once
// The text form of the weight tables (engine/data/weights.csv): comment lines
// starting with '#', then "E,stage,41 values" rows of eval_board and
// "W,stage,64 values" rows of board_linear_regression, 60 of each in stage
// order. The build embeds the file; the trainer reads and writes it.

#include "engine/WeightTables.hpp"

#include <iosfwd>
#include <string>
#include <vector>

namespace tools::trainer {

struct WeightsFile {
    std::vector<std::string> comments;  // without the leading "# "
    Control::AIModule::WeightTables tables;

    // Throws std::runtime_error with the line number on a malformed file.
    static WeightsFile parse(std::istream& in);
    static WeightsFile load(const std::string& path);
    void write(std::ostream& out) const;
    // Written to a temporary file beside the target and renamed over it.
    void save(const std::string& path) const;
};

}  // namespace tools::trainer
