#pragma once
// The engine's benchmark: a fixed suite searched by fresh seeded modules, and one
// seeded game with the table kept warm. Its checksum over every move, root value
// list and per-iteration count is the engine's behavioural signature: a speed
// change must leave it unchanged.

#include "engine/BitBoard.hpp"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

struct SuitePosition {
    std::uint64_t me, en;
};

std::vector<SuitePosition> loadSuite(const std::string& path);

struct BenchOptions {
    std::string suitePath;
    std::string bookDir;
    std::string baselinePath;  // empty: no comparison
    bool deep = true;  // also the depth 10 and 11 runs
    Control::AIModule::bitboard::Kernel kernel = Control::AIModule::bitboard::fastestKernel();
};

// Runs the benchmark, prints its figures; returns false when the checksum differs from the baseline.
bool runEngineBench(const BenchOptions& options, std::ostream& out);

}  // namespace tools
