// Times the engine's search and the plain reference search on the same
// positions at depth 8 and prints the speed-up; both must agree on every count.

#include "EngineBench.hpp"
#include "ReferenceSearch.hpp"

#include "engine/AIModule107.hpp"
#include "engine/LogSink.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 8;
    const auto suite = tools::loadSuite(std::string(OSTREL_SOURCE_DIR) + "/bench/data/positions.txt");
    const auto book = std::filesystem::temp_directory_path() / "ostrel-bench-reference-book";
    // The folder name is fixed, so a folder left by an interrupted run may already exist;
    // create_directories accepts that and the copies overwrite its files.
    std::filesystem::create_directories(book);
    for (const char* f : {"jyoseki_level.csv", "jyoseki_pattern.csv", "jyoseki_compiled.csv"})
        std::filesystem::copy_file(std::filesystem::path(OSTREL_RESOURCE_DIR) / "JyosekiCSV" / f, book / f,
                                   std::filesystem::copy_options::overwrite_existing);
    Control::AIModule::LogSink::setDefaultConsole(&std::cerr);  // the engine's book lines
    double fast = 0, ref = 0;
    std::uint64_t nodes = 0;
    bool agree = true;
    for (int i = 0; i < count && i < static_cast<int>(suite.size()); ++i) {
        Control::AIModule::AIModule107 m(book.string(), 7);
        m.useJosekiPattern(false);
        // Both searches must get the same depth, or their results and node counts could not be
        // compared.
        m.setDepth(8);
        reference::ReferenceSearch r(7);
        r.setDepth(8);
        // The middle reading t1 ends the engine's span and starts the reference's. Both objects
        // are built before t0, so set-up is not timed.
        auto t0 = std::chrono::steady_clock::now();
        const int a = m.search(suite[i].me, suite[i].en, 0);
        auto t1 = std::chrono::steady_clock::now();
        const int b = r.search(suite[i].me, suite[i].en);
        auto t2 = std::chrono::steady_clock::now();
        fast += std::chrono::duration<double>(t1 - t0).count();
        ref += std::chrono::duration<double>(t2 - t1).count();
        // Once false, this stays false for the remaining positions. It compares the returned value
        // and the node count of the last iteration.
        agree = agree && a == b && m.lastIterations().back().node == r.iterations().back().node;
        // Counts the engine's nodes and leaves over its iterations. The reference rate below
        // divides this same count by its own time, so the two rates differ exactly by the
        // speed-up: 2 s against 6 s gives 3 x.
        for (const auto& it : m.lastIterations()) nodes += it.node + it.leaf;
    }
    std::cout << "positions " << count << ", nodes " << nodes << "\n"
              << "engine    " << fast << " s (" << nodes / fast / 1e6 << " Mnodes/s)\n"
              << "reference " << ref << " s (" << nodes / ref / 1e6 << " Mnodes/s)\n"
              << "speed-up  " << ref / fast << " x" << (agree ? "" : "  (RESULTS DIFFER)") << "\n";
    std::filesystem::remove_all(book);
    return agree ? 0 : 1;
}
