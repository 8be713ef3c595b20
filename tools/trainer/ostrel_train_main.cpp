// ostrel-train: rebuilds the evaluation weight tables by self-play and per-stage
// least squares, and writes them in the engine's weights file format.

#include "Trainer.hpp"
#include "WeightsFile.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using namespace tools::trainer;

// Plain mean of one error field over the stages from to to, both included. Stages without held-out
// positions are left out of both sum and count: errors 4 and 6 on either side of such a stage give
// 5. A stage weighs the same however many positions it has, and if none counts the result is 0.
// errors must reach index to.
double meanOver(const std::vector<StageError>& errors, double StageError::*field, int from, int to)
{
    double sum = 0;
    int n = 0;
    for (int s = from; s <= to; ++s) {
        if (errors[static_cast<std::size_t>(s)].heldOut == 0) continue;
        sum += errors[static_cast<std::size_t>(s)].*field;
        ++n;
    }
    return n ? sum / n : 0;
}

void printRound(std::ostream& out, int number, const RoundResult& r)
{
    out << std::fixed << std::setprecision(2);
    out << "round " << number << ": " << r.positions << " positions in " << r.seconds << " s\n";
    out << "held-out root mean square error in discs: of the table, of its fit (the table / share), of the table\n"
           "that played the round\n";
    out << "stage  held-out   table     fit  playing   share     w39  note\n";
    // One index serves the errors, the reports and the table rows; the loop ends before the last
    // of the STAGES stages.
    for (int s = 0; s < STAGES - 1; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const auto& e = r.errors[i];
        const auto& rep = r.reports[i];
        // The w39 column is the weight of the mobility difference, in the table's own units and
        // not in discs.
        out << std::setw(5) << s << std::setw(10) << e.heldOut << std::setw(8) << e.table << std::setw(8) << e.fit
            << std::setw(9) << e.previous << std::setw(8) << rep.scale << std::setw(8) << r.table.eval_board[i][39]
            << "  ";
        if (rep.copied) out << "row copied from a neighbour ";
        if (rep.filledSquares) out << rep.filledSquares << " squares from neighbours";
        out << "\n";
    }
    out << "mean over stages 1..58: table " << meanOver(r.errors, &StageError::table, 1, 58) << ", fit "
        << meanOver(r.errors, &StageError::fit, 1, 58) << ", playing table "
        << meanOver(r.errors, &StageError::previous, 1, 58) << " discs\n";
    out << "stages 2, 10, 20, 30, 40, 45, 50, 55, 58: table";
    // These stages are printed as they stand, without the heldOut test that meanOver makes, so a
    // stage with no held-out positions still gets a figure here.
    for (int s : {2, 10, 20, 30, 40, 45, 50, 55, 58}) out << " " << r.errors[static_cast<std::size_t>(s)].table;
    out << "; fit";
    for (int s : {2, 10, 20, 30, 40, 45, 50, 55, 58}) out << " " << r.errors[static_cast<std::size_t>(s)].fit;
    out << " discs\n" << std::defaultfloat;
}

}  // namespace

// Runs the rounds in order, each playing with the table the one before produced, and saves the
// table of the last. Returns 2 for a bad command line and 1 when the work throws. The file at
// --out is written only after the last round, so an earlier failure leaves an existing one alone.
int main(int argc, char** argv)
{
    CLI::App app{"ostrel-train: rebuilds the engine's evaluation weight tables by self-play"};
    app.set_version_flag("--version", std::string("ostrel-train ") + OSTREL_VERSION);
    TrainerOptions options;
    int rounds = 3;
    bool pool = false;
    std::string startPath = std::string(OSTREL_SOURCE_DIR) + "/tools/trainer/data/provisional-weights.csv";
    std::string outPath, reportPath;
    std::string bookDir = std::string(OSTREL_RESOURCE_DIR) + "/JyosekiCSV";
    app.add_option("--seed", options.seed, "master seed of every game")->required();
    app.add_option("--games", options.games, "self-play games per round")->required()->check(CLI::Range(10, 10000000));
    app.add_option("--threads", options.threads, "worker threads")->check(CLI::Range(1, 256));
    // At least one round is required: the code after the loop reads last.errors up to index 58,
    // and only a round fills last.
    app.add_option("--rounds", rounds, "rounds of self-play and fitting")->check(CLI::Range(1, 10));
    app.add_option("--start", startPath, "weights file that plays the first round");
    app.add_option("--out", outPath, "weights file to write")->required();
    app.add_option("--report", reportPath, "also write the per-round figures to this file");
    app.add_option("--book", bookDir, "opening-book folder (read only)");
    app.add_option("--ridge", options.fit.ridge, "ridge: pseudo-samples pulling each weight toward 0")
        ->check(CLI::Range(0.0, 1e9));
    app.add_option("--max-mobility", options.fit.maxMobility, "largest mobility weight")->check(CLI::Range(0, 1 << 22));
    app.add_option("--random-moves", options.play.randomMovePercent, "percent of middle-game moves played at random")
        ->check(CLI::Range(0, 100));
    app.add_flag("--strong-labels", options.play.strongLabels,
                 "random moves only up to a drawn disc count; samples only after the last one");
    app.add_option("--random-discs-max", options.play.randomDiscsMax, "most discs at which random moves stop")
        ->check(CLI::Range(13, 60));
    app.add_flag("--pool", pool, "fit each round on the games of all rounds so far");
    app.add_option("--depth-min", options.play.depthMin, "lowest self-play depth")->check(CLI::Range(1, 12));
    app.add_option("--depth-max", options.play.depthMax, "highest self-play depth")->check(CLI::Range(1, 12));
    app.add_option("--solve-min", options.play.solveEmptiesMin, "fewest empty squares at which perfect play starts")
        ->check(CLI::Range(0, 24));
    app.add_option("--solve-max", options.play.solveEmptiesMax, "most empty squares at which perfect play starts")
        ->check(CLI::Range(0, 24));
    try {
        app.parse(argc, argv);
        // A check on one option cannot compare it with another, so the pairs are tested after
        // parsing. ValidationError is a ParseError, so --depth-min 6 with --depth-max 4 leaves
        // through the handler below with code 2.
        if (options.play.depthMax < options.play.depthMin) throw CLI::ValidationError("--depth-max below --depth-min");
        if (options.play.solveEmptiesMax < options.play.solveEmptiesMin)
            throw CLI::ValidationError("--solve-max below --solve-min");
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    try {
        WeightsFile start = WeightsFile::load(startPath);
        Trainer trainer(options, BookLines::load(bookDir));
        std::ostringstream report;
        Control::AIModule::WeightTables playing = start.tables;
        RoundResult last;
        // Declared outside the loop because with --pool a round adds its moments to those of the
        // rounds before.
        std::vector<StageMoments> pooled;
        double seconds = 0;
        for (int r = 1; r <= rounds; ++r) {
            // The carriage return rewrites a single line on standard error, which keeps the
            // counter out of the figures on standard output; the newline after the call ends that
            // line.
            last = trainer.round(r, playing, pool ? &pooled : nullptr, [r](int done, int total) {
                std::fprintf(stderr, "\rround %d: %d/%d games", r, done, total);
            });
            std::fprintf(stderr, "\n");
            seconds += last.seconds;
            printRound(report, r, last);
            std::cout << report.str();
            // Emptied after printing; otherwise round 2 would show the figures of round 1 again.
            report.str("");
            playing = last.table;
            if (!reportPath.empty()) {
                // Opened anew for each round: round 1 clears an older report and later rounds
                // append. The stream closes with the block, so the figures of finished rounds stay
                // in the file if a later round fails.
                std::ofstream rep(reportPath, r == 1 ? std::ios::trunc : std::ios::app);
                printRound(rep, r, last);
            }
        }
        // Starts empty, so the comments of the start file are not carried over.
        WeightsFile out;
        std::ostringstream cmd, held;
        cmd << "Trained by: ostrel-train";
        for (int i = 1; i < argc; ++i) cmd << " " << argv[i];
        cmd << " (see tools/README.md; the threads do not change the result).";
        held << std::fixed << std::setprecision(2) << "Held-out error of the last round, mean over stages 1..58: "
             << meanOver(last.errors, &StageError::table, 1, 58)
             << " discs (its fit: " << meanOver(last.errors, &StageError::fit, 1, 58) << ").";
        // The entries carry no "# " because write adds it, and must hold no line break, since the
        // rest would be read as a row and refused. By the stage rule in the first entry, 5 discs
        // are stage 0 and 64 discs stage 59, which gives the 60 rows.
        out.comments = {
            "Evaluation weights, one row per stage (stage = discs of the evaluated position - 5).",
            "E,stage,41 values of eval_board (column 38: disc difference, 39: mobility difference; others unread).",
            "W,stage,64 values of board_linear_regression (weight of a disc per square).",
            cmd.str(),
            "Self-play at depths " + std::to_string(options.play.depthMin) + " to " +
                std::to_string(options.play.depthMax) + ", perfect play from " +
                std::to_string(options.play.solveEmptiesMin) + " to " + std::to_string(options.play.solveEmptiesMax) +
                " empties, labels the final margins; per-stage ridge",
            "least squares over the eight symmetries, 131071 per disc of final margin where the score bound allows",
            "(a stage keeps the largest share of its fit whose scores stay below 2^24).",
            held.str(),
        };
        out.tables = last.table;
        out.save(outPath);
        std::cerr << "wrote " << outPath << " after " << seconds << " s\n";
    } catch (const std::exception& e) {
        std::cerr << "ostrel-train: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
