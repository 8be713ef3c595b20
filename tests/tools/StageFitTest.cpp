#include "tools/trainer/Position.hpp"
#include "tools/trainer/StageFit.hpp"

#include "engine/JosekiManager.hpp"
#include "engine/Random.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace {

using namespace tools::trainer;
using Control::AIModule::JosekiManager;
using Control::AIModule::Random;

// Samples of random play at one stage, labelled by a function of the sample.
template <typename Label>
std::vector<Sample> samplesAt(int stage, int count, std::uint64_t seed, Label label)
{
    std::vector<Sample> out;
    Random rng(seed);
    while (static_cast<int>(out.size()) < count) {
        Position p = Position::start();
        while (!p.finished() && p.discs() < stage + 5) {
            if (!p.moves()) p = p.passed();
            std::uint64_t m = p.moves();
            for (int k = rng.nextInt(0, std::popcount(m)); k > 0; --k) m &= m - 1;
            p = p.play(std::countr_zero(m));
        }
        if (p.finished() || p.discs() != stage + 5) continue;
        Sample s{p.en, p.me, 0};
        s.margin = label(s);
        out.push_back(s);
    }
    return out;
}

std::vector<StageMoments> momentsOf(const std::vector<Sample>& samples)
{
    std::vector<StageMoments> m(STAGES);
    for (const Sample& s : samples) m[static_cast<std::size_t>(s.stage())].add(s);
    return m;
}

int discDifference(const Sample& s)
{
    return std::popcount(s.mover) - std::popcount(s.other);
}

TEST(StageFit, SymmetrisedMomentsEqualTheEightImagesOfTheBoard)
{
    const auto samples = samplesAt(20, 3, 7, discDifference);
    StageMoments one, eight;
    for (const Sample& s : samples) {
        one.add(s);
        const auto movers = JosekiManager::eight_ways(s.mover), others = JosekiManager::eight_ways(s.other);
        for (std::size_t g = 0; g < 8; ++g) eight.add({movers[g], others[g], s.margin});
    }
    std::vector<double> a1, b1, a8, b8;
    one.symmetrised(a1, b1);
    eight.symmetrised(a8, b8);
    for (std::size_t i = 0; i < a1.size(); ++i) ASSERT_EQ(8 * a1[i], a8[i]) << i;
    for (std::size_t i = 0; i < b1.size(); ++i) ASSERT_EQ(8 * b1[i], b8[i]) << i;
    // Every square of a sample appears with its images: the diagonal counts discs in all eight orientations.
    double occupied = 0;
    for (int q = 0; q < 64; ++q) occupied += a1[static_cast<std::size_t>(q * FEATURES + q)];
    EXPECT_EQ(occupied, 8.0 * 3 * 25);
}

TEST(StageFit, RecoversAnExactLinearLabel)
{
    // The margin is the disc difference: every square worth one disc, mobility worth nothing.
    const auto samples = samplesAt(20, 3000, 11, discDifference);
    FitOptions options;
    options.minSquareSamples = 1;
    options.minStageSamples = 100;
    options.ridge = 1;
    const auto t = fitTables(momentsOf(samples), options);
    EXPECT_NEAR(t.eval_board[20][39], 0, 200);
    for (int q = 0; q < 64; ++q) EXPECT_NEAR(t.board_linear_regression[20][q] + t.eval_board[20][38], DISC, 200) << q;
    for (const Sample& s : samples) ASSERT_NEAR(predictDiscs(t, s), s.margin, 0.05);
}

TEST(StageFit, MobilityWeightIsClampedToItsRange)
{
    // The label rewards mobility by three discs a move, above the largest mobility weight set here; a label
    // that punishes mobility gives 0, not a negative weight.
    auto samples = samplesAt(30, 2000, 3, [](const Sample& s) { return 3 * s.mobility() + discDifference(s); });
    const auto against = samplesAt(31, 2000, 4, [](const Sample& s) { return discDifference(s) - 2 * s.mobility(); });
    samples.insert(samples.end(), against.begin(), against.end());
    FitOptions options;
    options.minSquareSamples = 1;
    options.minStageSamples = 100;
    options.maxMobility = DISC;
    const auto t = fitTables(momentsOf(samples), options);
    EXPECT_NEAR(t.eval_board[30][39], DISC, 2);
    EXPECT_EQ(t.eval_board[31][39], 0);
}

TEST(StageFit, AFitBeyondTheRangesIsScaledAsAWhole)
{
    // Four discs per disc: 64 squares of four discs each pass the score bound, so the stage keeps a share
    // of the fit with the same shape; every score shrinks by the same factor.
    const auto samples = samplesAt(20, 3000, 12, [](const Sample& s) { return 4 * discDifference(s); });
    FitOptions options;
    options.minSquareSamples = 1;
    options.minStageSamples = 100;
    options.ridge = 1;
    std::vector<StageReport> reports;
    const auto t = fitTables(momentsOf(samples), options, &reports);
    // The share that brings the stage just under its bound: 2^24 / (64 * 4 * 131071), about 0.5.
    const double alpha = reports[20].scale;
    EXPECT_NEAR(alpha, 0.5, 0.01);
    EXPECT_LT(stageBound(t, 20), STAGE_BOUND);
    for (const Sample& s : samples) ASSERT_NEAR(predictDiscs(t, s), alpha * s.margin, 0.05);
}

TEST(StageFit, ThinStagesAndSquaresCopyTheirNearestNeighbour)
{
    auto samples = samplesAt(20, 600, 5, discDifference);
    const auto s22 = samplesAt(22, 600, 6, [](const Sample& s) { return discDifference(s) + s.mobility(); });
    samples.insert(samples.end(), s22.begin(), s22.end());
    FitOptions options;
    options.minStageSamples = 500;
    std::vector<StageReport> reports;
    const auto t = fitTables(momentsOf(samples), options, &reports);
    EXPECT_FALSE(reports[20].copied);
    EXPECT_TRUE(reports[21].copied);
    EXPECT_TRUE(reports[5].copied);
    // Equally near: the later stage wins.
    EXPECT_EQ(t.board_linear_regression[21], t.board_linear_regression[22]);
    EXPECT_EQ(t.board_linear_regression[5], t.board_linear_regression[20]);
    EXPECT_EQ(t.eval_board[21][39], t.eval_board[22][39]);
}

TEST(StageFit, EveryStageOfAFittedTableStaysWithinTheScoreBound)
{
    // Ten discs per disc: every stage copies this one, scaled to its bound; squares carry the disc weight.
    const auto samples = samplesAt(40, 1500, 9, [](const Sample& s) { return 10 * discDifference(s) + s.mobility(); });
    FitOptions options;
    options.minStageSamples = 100;
    options.minSquareSamples = 1;
    const auto t = fitTables(momentsOf(samples), options);
    for (int s = 0; s < 64; ++s) {
        EXPECT_LT(stageBound(t, s), STAGE_BOUND) << s;
        if (s < STAGES - 1) {
            EXPECT_GT(stageBound(t, s), STAGE_BOUND / 2) << s;
        }
        EXPECT_EQ(t.eval_board[s][38], 0) << s;
    }
    for (int q = 0; q < 64; ++q) EXPECT_EQ(t.board_linear_regression[59][q], DISC);
}

TEST(StageFit, NoDataAtAllIsAnError)
{
    EXPECT_THROW(fitTables(std::vector<StageMoments>(STAGES), FitOptions{}), std::runtime_error);
    EXPECT_THROW(fitTables(std::vector<StageMoments>(3), FitOptions{}), std::invalid_argument);
}

}  // namespace
