// ostrel-match: matches between weight tables, engine settings and a random
// mover, for the strength report and the level calibration.

#include "Calibration.hpp"
#include "GtpMatch.hpp"
#include "Match.hpp"
#include "WeightsFile.hpp"

#include "engine/LogSink.hpp"

#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

using namespace tools::trainer;

std::string describe(const MatchResult& r)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << "games " << r.games() << "  wins " << r.wins << "  draws " << r.draws
        << "  losses " << r.losses << "  score " << 100 * r.score() << " % (+/- " << 100 * r.margin95() << ")  elo "
        << std::showpos << r.elo() << std::noshowpos << "  mean margin "
        << (r.games() ? static_cast<double>(r.discs) / r.games() : 0.0);
    return out.str();
}

// The result starts with who and ": ". The gtp command passes an empty who and cuts those two
// characters off, so this prefix and the substr(2) there must change together. With no moves the
// mean is 0.
std::string times(const char* who, const MoveTimes& t)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << who << ": " << t.moves << " moves, mean "
        << (t.moves ? t.totalMs / t.moves : 0) << " ms, max " << t.maxMs << " ms, over 1 s " << t.overOneSecond;
    return out.str();
}

std::shared_ptr<const Control::AIModule::Evaluator> evaluatorOf(const std::string& path)
{
    return std::make_shared<const Control::AIModule::Evaluator>(WeightsFile::load(path).tables);
}

// The text goes to a file beside the target, which is renamed over it once flushed without error,
// so a failed write throws with the old target intact. A file that could not be opened leaves the
// stream failed, so the one test covers that too.
void writeFile(const std::string& path, const std::string& text)
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw std::runtime_error("cannot write " + temp);
    }
    std::filesystem::rename(temp, path);
}

}  // namespace

// Parses one command, plays its matches and returns 0, or 1 when the work throws, or 2 for a bad
// command line. The options are bound by reference to local variables, which therefore have to
// live until parse has run.
int main(int argc, char** argv)
{
    CLI::App app{"ostrel-match: engine matches from random openings with colours swapped"};
    app.set_version_flag("--version", std::string("ostrel-match ") + OSTREL_VERSION);
    app.require_subcommand(1);
    MatchOptions options;
    options.bookDir = std::string(OSTREL_RESOURCE_DIR) + "/JyosekiCSV";
    // Each command has its own default number of openings.
    std::map<CLI::App*, int> openings;
    // Plies, seed and threads go into the one options object whichever command is used. The
    // openings cannot: with defaults written straight into options.openings, the last one
    // registered, the 20 of gtp, would hold for all commands.
    auto common = [&](CLI::App* cmd, int defaultOpenings) {
        openings[cmd] = defaultOpenings;
        cmd->add_option("--openings", openings[cmd], "openings; each is played twice")->check(CLI::Range(1, 1000000));
        cmd->add_option("--plies", options.openingPlies, "random moves of an opening")->check(CLI::Range(0, 40));
        cmd->add_option("--seed", options.seed, "match seed");
        cmd->add_option("--threads", options.threads, "worker threads")->check(CLI::Range(1, 256));
    };

    auto* tables = app.add_subcommand("tables", "weights file A against weights file B, both by the table search");
    std::string fileA, fileB;
    int depth = 4;
    tables->add_option("A", fileA, "weights file of the first player")->required();
    tables->add_option("B", fileB, "weights file of the second player")->required();
    tables->add_option("--depth", depth, "search depth of both")->check(CLI::Range(1, 20));
    common(tables, 500);

    auto* random = app.add_subcommand("random", "the engine (built-in table) against a random mover");
    int randomDepth = 1;
    std::string randomTable;
    random->add_option("--depth", randomDepth, "engine depth")->check(CLI::Range(1, 20));
    random->add_option("--table", randomTable, "play the table search with this weights file instead of the engine");
    common(random, 500);

    auto* settings = app.add_subcommand("settings", "engine setting A against engine setting B");
    // Both sides start from the same setting, so a side given no options plays at depth 1, and the
    // bare command matches the setting against itself.
    LevelSetting a{1, 1, 0, 0, false}, b{1, 1, 0, 0, false};
    settings->add_option("--depth-a", a.maxDepth)->check(CLI::Range(1, 32));
    settings->add_option("--ratio-a", a.negativeRatio)->check(CLI::Range(0, 100));
    settings->add_option("--mode-a", a.aiMode)->check(CLI::Range(0, 1));
    settings->add_option("--depth-b", b.maxDepth)->check(CLI::Range(1, 32));
    settings->add_option("--ratio-b", b.negativeRatio)->check(CLI::Range(0, 100));
    settings->add_option("--mode-b", b.aiMode)->check(CLI::Range(0, 1));
    common(settings, 100);

    auto* calibrate = app.add_subcommand("calibrate", "rate engine settings and write a 100-level table");
    int maxDepth = 9;
    std::string levelsOut, resultsOut;
    calibrate->add_option("--max-depth", maxDepth, "depth of the strongest setting")->check(CLI::Range(1, 20));
    calibrate->add_option("--out", levelsOut, "level table to write (JSON)")->required();
    calibrate->add_option("--results", resultsOut, "also write the ratings and match results here");
    common(calibrate, 50);

    auto* verify = app.add_subcommand("verify", "level L + STEP against level L across a level table");
    std::string levelsIn;
    int step = 10, every = 5;
    verify->add_option("TABLE", levelsIn, "level table (JSON)")->required();
    verify->add_option("--step", step, "level difference of each pair")->check(CLI::Range(1, 99));
    verify->add_option("--every", every, "distance between the lower levels of the pairs")->check(CLI::Range(1, 99));
    common(verify, 100);

    auto* gtp = app.add_subcommand("gtp", "a level of a level table against an outside program over GTP");
    std::string program = "gtp-rhino -l 5", gtpLevels = std::string(OSTREL_RESOURCE_DIR) + "/game/ai_levels.json";
    int gtpLevel = 100;
    gtp->add_option("--program", program, "the program and its options, split at spaces");
    gtp->add_option("--levels", gtpLevels, "level table (JSON)");
    gtp->add_option("--level", gtpLevel, "the engine's level")->check(CLI::Range(1, 100));
    common(gtp, 20);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the message and returns 0 for --help and --version. Other parse errors
        // become 2, which keeps them apart from the 1 of a run that fails.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // An App converts to true when it was given on the command line. Exactly one command is, so
    // one count is copied: a bare "tables" plays 500 openings.
    for (const auto& [cmd, n] : openings)
        if (*cmd) options.openings = n;

    // Standard output carries the figures only: the engine's trace goes nowhere.
    Control::AIModule::LogSink::setDefaultConsole(nullptr);
    std::ostream& out = std::cout;
    int status = 0;
    try {
        if (*tables) {
            // Both players get the same search, so the weights files are the one difference
            // between them.
            const TableSearch::Options search{depth, 16, 10};
            const MatchResult r =
                playMatch(tablePlayer(evaluatorOf(fileA), search), tablePlayer(evaluatorOf(fileB), search), options);
            out << "A " << fileA << " against B " << fileB << ", depth " << depth << "\n" << describe(r) << "\n";
        } else if (*random) {
            // --table changes the player as well as the weights: the table search plays in place
            // of the engine, and no timing line is printed.
            if (!randomTable.empty()) {
                const MatchResult r =
                    playMatch(tablePlayer(evaluatorOf(randomTable), {randomDepth, 16, 10}), randomPlayer(), options);
                out << "table search with " << randomTable << ", depth " << randomDepth << ", against a random mover\n"
                    << describe(r) << "\n";
            } else {
                const LevelSetting engine{1, randomDepth, 0, 0, false};
                const MatchResult r = playMatch(enginePlayer(engine), randomPlayer(), options);
                out << "engine " << engine.text() << " against a random mover\n"
                    << describe(r) << "\n"
                    << times("engine", r.timesFirst) << "\n";
            }
        } else if (*settings) {
            const MatchResult r = playMatch(enginePlayer(a), enginePlayer(b), options);
            out << "A " << a.text() << " against B " << b.text() << "\n"
                << describe(r) << "\n"
                << times("A", r.timesFirst) << "\n"
                << times("B", r.timesSecond) << "\n";
        } else if (*calibrate) {
            // From here on a setting is known by its index in candidates. Pairs, results, ratings
            // and chosen levels all hold or follow such indexes, so the order must stay fixed
            // during the run.
            const auto candidates = calibrationCandidates(maxDepth);
            std::vector<PairResult> results;
            std::ostringstream log;
            // Plays the pairs of one pass and appends to results, which both passes share. A
            // pair's seed is seedBase plus its place: with --seed 1 the first pass uses 1, 2, 3
            // and so on, the second 100001, 100002. The passes share no seed unless the first has
            // more than 100000 pairs.
            auto play = [&](const std::vector<std::pair<int, int>>& pairs, std::uint64_t seedBase, const char* pass) {
                for (std::size_t i = 0; i < pairs.size(); ++i) {
                    const auto [x, y] = pairs[i];
                    MatchOptions o = options;
                    o.seed = seedBase + i;
                    const auto start = std::chrono::steady_clock::now();
                    const MatchResult r = playMatch(enginePlayer(candidates[static_cast<std::size_t>(x)]),
                                                    enginePlayer(candidates[static_cast<std::size_t>(y)]), o);
                    results.push_back({x, y, r});
                    // The line is built in a stream of its own so that its number format does not
                    // stay on log. describe also formats in its own stream, so the precision set
                    // here touches only the seconds.
                    std::ostringstream line;
                    line << "pair " << candidates[static_cast<std::size_t>(x)].text() << " | "
                         << candidates[static_cast<std::size_t>(y)].text() << " : " << describe(r) << "  ("
                         << std::fixed << std::setprecision(0)
                         << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s)\n";
                    log << line.str();
                    // Progress goes to standard error pair by pair; standard output gets the whole
                    // log at the end.
                    std::cerr << pass << " [" << i + 1 << "/" << pairs.size() << "] " << line.str();
                }
            };
            std::vector<double> ratings;
            // Refits the ratings on all results so far and returns candidate indexes in level
            // order. Two index steps are involved: path holds candidate indexes, and chooseLevels
            // returns places in path. With path {0, 4, 7}, place 2 stands for candidate 7. ratings
            // is kept outside the lambda because the report prints it, so it belongs to the latest
            // call.
            auto choose = [&] {
                ratings = fitRatings(static_cast<int>(candidates.size()), results);
                const auto path = strengthPath(candidates, ratings);
                std::vector<double> pathRatings;
                for (const int i : path) pathRatings.push_back(ratings[static_cast<std::size_t>(i)]);
                std::vector<int> chosen;
                for (const int k : chooseLevels(pathRatings, 100)) chosen.push_back(path[static_cast<std::size_t>(k)]);
                return chosen;
            };
            // First the neighbours; then each tentative level against the level ten below, so that the
            // final ratings rest on the very pairs the levels must win.
            const auto pairs = calibrationPairs(candidates);
            log << "# Level calibration: " << candidates.size() << " candidate settings; " << 2 * options.openings
                << " games a pair from random " << options.openingPlies << "-move openings, colours swapped; seed "
                << options.seed << ".\n# First pass: " << pairs.size() << " pairs of neighbouring settings.\n";
            play(pairs, options.seed, "first");
            // These levels serve only to form the pairs of the second pass; the table is built
            // from the later call.
            const auto second = levelStepPairs(choose(), 10, results);
            log << "# Second pass: " << second.size() << " pairs of a tentative level and the level ten below.\n";
            play(second, options.seed + 100000, "second");
            // results now holds both passes, so this call replaces the ratings and may pick other
            // levels. It has to come before the table and the two lists below, which rest on it.
            const auto chosen = choose();
            const auto table = levelTable(candidates, chosen);
            log << std::fixed << std::setprecision(0);
            for (std::size_t i = 0; i < candidates.size(); ++i)
                log << "rating " << std::setw(6) << ratings[i] << "  " << candidates[i].text() << "\n";
            // chosen starts with level 1 at index 0, hence the minus one: level 37 shows the
            // rating of candidate chosen[36].
            for (const auto& s : table)
                log << "level " << std::setw(3) << s.level << "  rating " << std::setw(6)
                    << ratings[static_cast<std::size_t>(chosen[static_cast<std::size_t>(s.level - 1)])] << "  "
                    << s.text() << "\n";
            // The level table is written first, so if the results file cannot be written the new
            // levels are already in place.
            writeFile(levelsOut, levelTableJson(table));
            if (!resultsOut.empty()) writeFile(resultsOut, log.str());
            out << log.str();
        } else if (*gtp) {
            const auto table = loadLevelTable(gtpLevels);
            // The option check allows 1 to 100, but a table file may hold fewer levels, so this
            // test must come before the index gtpLevel - 1.
            if (static_cast<std::size_t>(gtpLevel) > table.size()) throw std::runtime_error("no such level");
            const LevelSetting level = table[static_cast<std::size_t>(gtpLevel - 1)];
            std::vector<std::string> command;
            // Words are split at any white space and quotes have no effect: "gtp-rhino -l 5"
            // becomes three words, and no argument can contain a blank.
            std::istringstream words(program);
            for (std::string w; words >> w;) command.push_back(w);
            out << "level " << level.level << " (" << level.text() << ") against " << program << "\n" << std::flush;
            int failed = 0;
            // The callback prints and flushes one line per game, so the games reported so far stay
            // visible if the match ends early. Two games share an opening, hence the division:
            // games 6 and 7 both print opening 3.
            const MatchResult r = playGtpMatch(enginePlayer(level), command, options, [&](const GtpGame& g) {
                out << "game " << g.number << "  opening " << g.number / 2 << "  engine "
                    << (g.engineBlack ? "black" : "white");
                if (g.error.empty()) {
                    // The margin counts from the engine's side: +6 is a win, 0 a draw. showpos
                    // stays set on a stream until it is cleared, so without noshowpos later
                    // numbers would carry a plus sign too.
                    out << "  margin " << std::showpos << g.margin << std::noshowpos << "  "
                        << (g.margin > 0       ? "win"
                                : g.margin < 0 ? "loss"
                                               : "draw")
                        << "  engine " << times("", g.engineTimes).substr(2) << "  program "
                        << times("", g.programTimes).substr(2);
                } else {
                    // A game with an error prints the reason in place of a margin and is counted
                    // for the summary line.
                    ++failed;
                    out << "  broke off: " << g.error;
                }
                out << "  line ";
                // A negative entry has no square name; it prints as "--" and so keeps its place in
                // the line.
                for (const int sq : g.line) out << (sq < 0 ? "--" : squareName(sq));
                out << "\n" << std::flush;
            });
            out << describe(r) << "  broken off " << failed << "\n"
                << times("engine", r.timesFirst) << "\n"
                << times("program", r.timesSecond) << "\n";
        } else if (*verify) {
            const auto table = loadLevelTable(levelsIn);
            // The lowest pair already needs level 1 + step, so with step 10 a table of 10 levels
            // throws and one of 11 gives the single pair 11 against 1.
            if (table.size() < static_cast<std::size_t>(step) + 1) throw std::runtime_error("the table is too short");
            const int last = static_cast<int>(table.size()) - step;
            int weakest = 100;
            // Moves up by every but ends on last, so the top pair is played even when the steps
            // miss it. With 100 levels, step 10 and every 5, last is 90 and low runs 1, 6, 11 up
            // to 86, then 90 instead of 91.
            for (int low = 1; low <= last; low = low + every > last && low != last ? last : low + every) {
                const LevelSetting& lo = table[static_cast<std::size_t>(low - 1)];
                const LevelSetting& hi = table[static_cast<std::size_t>(low + step - 1)];
                MatchOptions o = options;
                // The seed hangs on the lower level and not on a count of pairs, so a pair keeps
                // its seed when --every changes.
                o.seed = options.seed + static_cast<std::uint64_t>(low);
                const MatchResult r = playMatch(enginePlayer(hi), enginePlayer(lo), o);
                std::ostringstream line;
                line << "level " << hi.level << " (" << hi.text() << ") against level " << lo.level << " (" << lo.text()
                     << "): " << describe(r) << "\n";
                out << line.str() << std::flush;
                std::cerr << line.str();
                // hi is the first player of the match, so the score is that of the higher level.
                // The cast drops the fraction: 54.9 % counts as 54.
                weakest = std::min(weakest, static_cast<int>(100 * r.score()));
                if (low == last) break;
            }
            out << "lowest score of a level against the level " << step << " below: " << weakest << " %\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "ostrel-match: " << e.what() << "\n";
        status = 1;
    }
    return status;
}
