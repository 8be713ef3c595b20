/*
 * Turns samples into a weight table by least squares. Each stage gathers sums of feature products,
 * which are spread over the board's symmetries and solved as normal equations, with the result
 * scaled to stay in range. The table is then assembled from all stages together, since stages
 * short of data borrow from others; a borrowed weight can break a stage's bound, so solving and
 * assembling repeat with smaller scales until every stage passes. Scoring a sample with a finished
 * table uses the same features as the sums.
 */
#include "StageFit.hpp"

#include "engine/JosekiManager.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace tools::trainer {

namespace {

using Control::AIModule::WeightTables;

// Square images under the eight symmetries of the board.
const std::array<std::array<int, 64>, 8>& images()
{
    // Built once, on the first call. t[g] is a whole permutation of the board, which relies on
    // eight_poses giving the same symmetry at index g for every square.
    static const auto table = [] {
        std::array<std::array<int, 64>, 8> t{};
        for (int q = 0; q < 64; ++q) {
            const auto p = Control::AIModule::JosekiManager::eight_poses(q);
            for (std::size_t g = 0; g < 8; ++g) t[g][static_cast<std::size_t>(q)] = p[g];
        }
        return t;
    }();
    return table;
}

// Solves m x = r in place (m symmetric positive definite, n x n, row-major); false when it is not.
bool cholesky(std::vector<double>& m, std::vector<double>& r, int n)
{
    auto at = [&](int i, int j) -> double& { return m[static_cast<std::size_t>(i * n + j)]; };
    // Factors m into L times its transpose, writing L over the lower triangle; the entries above
    // the diagonal are never read. For m = [4 2; 2 5] L is [2 0; 1 2].
    for (int j = 0; j < n; ++j) {
        double d = at(j, j);
        for (int k = 0; k < j; ++k) d -= at(j, k) * at(j, k);
        // Written as a negation so that a NaN pivot fails too.
        if (!(d > 0)) return false;
        d = std::sqrt(d);
        at(j, j) = d;
        for (int i = j + 1; i < n; ++i) {
            double s = at(i, j);
            for (int k = 0; k < j; ++k) s -= at(i, k) * at(j, k);
            at(i, j) = s / d;
        }
    }
    // Forward substitution with L. With the matrix above, r = (8, 8) becomes (4, 2).
    for (int i = 0; i < n; ++i) {
        double s = r[static_cast<std::size_t>(i)];
        for (int k = 0; k < i; ++k) s -= at(i, k) * r[static_cast<std::size_t>(k)];
        r[static_cast<std::size_t>(i)] = s / at(i, i);
    }
    // Back substitution with the transpose of L, hence at(k, i); it runs from the last row up
    // because each unknown needs the later ones. (4, 2) becomes the solution (1.5, 1).
    for (int i = n - 1; i >= 0; --i) {
        double s = r[static_cast<std::size_t>(i)];
        for (int k = i + 1; k < n; ++k) s -= at(k, i) * r[static_cast<std::size_t>(k)];
        r[static_cast<std::size_t>(i)] = s / at(i, i);
    }
    return true;
}

// The rounded weights of one stage. Unsupported squares stay 0 here and get their values from
// other stages in fitTables.
struct StageSolution {
    std::array<std::int32_t, 64> squares{};
    std::array<bool, 64> supported{};
    std::int32_t mobility = 0;
    double scale = 1;
};

// Ridge least squares of one stage, then the largest share (at most maxScale) of the fit that
// keeps the mobility weight in its range and the stage's score bound: all weights are scaled
// alike. Scaling keeps the fit's shape, which is what a search compares; clipping weights one
// by one would break the balance between correlated features. A negative mobility weight is
// set to 0 and the squares fitted again without it.
StageSolution solveStage(const std::vector<double>& a, const std::vector<double>& b, int stage,
                         const FitOptions& options, double maxScale)
{
    StageSolution out;
    std::array<std::optional<double>, FEATURES> fixed{};  // features not fitted, at these values
    // A square's feature is +1 or -1 when occupied, so its diagonal entry counts the occupied
    // cases over all eight orientations. If each corner is occupied in 100 samples, every corner
    // counts 800. Symmetric squares share one count and so are supported or dropped together.
    for (int q = 0; q < 64; ++q) {
        out.supported[static_cast<std::size_t>(q)] =
            a[static_cast<std::size_t>(q * FEATURES + q)] >= static_cast<double>(options.minSquareSamples);
        if (!out.supported[static_cast<std::size_t>(q)]) fixed[static_cast<std::size_t>(q)] = 0.0;
    }

    std::array<double, FEATURES> w{};
    // Runs at most twice: the second pass has the mobility weight fixed at 0 and therefore leaves
    // the loop.
    for (;;) {
        std::vector<int> u;
        for (int f = 0; f < FEATURES; ++f)
            if (!fixed[static_cast<std::size_t>(f)]) u.push_back(f);
        const int n = static_cast<int>(u.size());
        std::vector<double> m(static_cast<std::size_t>(n * n)), r(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const auto row = static_cast<std::size_t>(u[static_cast<std::size_t>(i)] * FEATURES);
            // The margins are in discs; DISC brings the right-hand side to evaluation units, so
            // the solution comes out in the table's units.
            double rhs = DISC * b[static_cast<std::size_t>(u[static_cast<std::size_t>(i)])];
            for (int f = 0; f < FEATURES; ++f)
                if (fixed[static_cast<std::size_t>(f)])
                    rhs -= *fixed[static_cast<std::size_t>(f)] * a[row + static_cast<std::size_t>(f)];
            r[static_cast<std::size_t>(i)] = rhs;
            for (int j = 0; j < n; ++j)
                m[static_cast<std::size_t>(i * n + j)] =
                    a[row + static_cast<std::size_t>(u[static_cast<std::size_t>(j)])];
            // The sums alone can be singular when features depend on each other. A positive ridge
            // makes the matrix positive definite, which cholesky needs.
            m[static_cast<std::size_t>(i * n + i)] += options.ridge;
        }
        if (n > 0 && !cholesky(m, r, n)) throw std::runtime_error("stage " + std::to_string(stage) + ": singular fit");
        for (int f = 0; f < FEATURES; ++f)
            if (fixed[static_cast<std::size_t>(f)])
                w[static_cast<std::size_t>(f)] = *fixed[static_cast<std::size_t>(f)];
        for (int i = 0; i < n; ++i)
            w[static_cast<std::size_t>(u[static_cast<std::size_t>(i)])] = r[static_cast<std::size_t>(i)];
        if (fixed[64] || w[64] >= 0) break;
        fixed[64] = 0.0;
    }

    auto fits = [&](double alpha) {
        // The same sum as stageBound, over the fitted squares. w[64] needs no absolute value
        // because the loop above leaves it at 0 or more. The 64 held back covers rounding: at most
        // 1/2 for each of 64 squares, plus 64 times 1/2 for mobility.
        double bound = 64 * alpha * w[64];
        for (int q = 0; q < 64; ++q)
            if (out.supported[static_cast<std::size_t>(q)]) bound += alpha * std::abs(w[static_cast<std::size_t>(q)]);
        return alpha * w[64] <= options.maxMobility && bound < static_cast<double>(STAGE_BOUND) - 64;
    };
    double alpha = maxScale;
    if (!fits(alpha)) {
        // Both limits grow in proportion to alpha, so bisection works: lo keeps to them and hi
        // does not. Taking lo at the end stays on the permitted side. A fit whose bound is twice
        // the limit ends just under 0.5.
        double lo = 0, hi = alpha;
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            (fits(mid) ? lo : hi) = mid;
        }
        alpha = lo;
    }
    for (int q = 0; q < 64; ++q)
        if (out.supported[static_cast<std::size_t>(q)])
            out.squares[static_cast<std::size_t>(q)] =
                static_cast<std::int32_t>(std::lround(alpha * w[static_cast<std::size_t>(q)]));
    out.mobility = static_cast<std::int32_t>(std::lround(alpha * w[64]));
    out.scale = alpha;
    return out;
}

}  // namespace

// Empty squares have feature 0, so the loops visit just the discs. With a mover's disc on 3, the
// other side's on 10, mobility 2 and margin 6, the entry (3, 10) changes by -1, (3, 64) by +2,
// (10, 64) by -2, b[3] by +6 and b[10] by -6.
void StageMoments::add(const Sample& s)
{
    int idx[64], sign[64], n = 0;
    for (std::uint64_t occupied = s.mover | s.other; occupied; occupied &= occupied - 1) {
        const int q = std::countr_zero(occupied);
        idx[n] = q;
        sign[n] = (s.mover >> q) & 1 ? 1 : -1;
        ++n;
    }
    const int m = s.mobility();
    for (int i = 0; i < n; ++i) {
        std::int64_t* row = &_a[static_cast<std::size_t>(idx[i] * FEATURES)];
        // The bits were read from low to high, so idx rises and the column is never below the row.
        // This fills the upper triangle alone, as symmetrised expects.
        for (int j = i; j < n; ++j) row[idx[j]] += sign[i] * sign[j];
        row[64] += sign[i] * m;
        _b[static_cast<std::size_t>(idx[i])] += sign[i] * s.margin;
    }
    _a[64 * FEATURES + 64] += m * m;
    _b[64] += m * s.margin;
    ++_count;
}

// Nothing in the sums tells which stage they belong to, so the caller must pair equal stages.
void StageMoments::merge(const StageMoments& other)
{
    for (std::size_t i = 0; i < _a.size(); ++i) _a[i] += other._a[i];
    for (std::size_t i = 0; i < _b.size(); ++i) _b[i] += other._b[i];
    _count += other._count;
}

void StageMoments::symmetrised(std::vector<double>& a, std::vector<double>& b) const
{
    // The upper triangle holds the sums; mirror it, then add every orientation.
    std::array<std::int64_t, FEATURES * FEATURES> full{};
    for (int i = 0; i < FEATURES; ++i)
        for (int j = i; j < FEATURES; ++j) {
            const std::int64_t v = _a[static_cast<std::size_t>(i * FEATURES + j)];
            full[static_cast<std::size_t>(i * FEATURES + j)] = v;
            full[static_cast<std::size_t>(j * FEATURES + i)] = v;
        }
    std::array<std::int64_t, FEATURES * FEATURES> sa{};
    std::array<std::int64_t, FEATURES> sb{};
    for (const auto& img : images()) {
        // A symmetry moves the squares but leaves the mobility difference as it is, so index 64
        // maps to itself. A sum of 10 on one corner becomes 20 on each of the four, as two of the
        // eight symmetries lead to each corner.
        auto p = [&img](int i) { return i == 64 ? 64 : img[static_cast<std::size_t>(i)]; };
        for (int i = 0; i < FEATURES; ++i) {
            sb[static_cast<std::size_t>(p(i))] += _b[static_cast<std::size_t>(i)];
            for (int j = 0; j < FEATURES; ++j)
                sa[static_cast<std::size_t>(p(i) * FEATURES + p(j))] +=
                    full[static_cast<std::size_t>(i * FEATURES + j)];
        }
    }
    // Converted after all adding is done, so each entry is rounded to double at most once.
    a.assign(sa.begin(), sa.end());
    b.assign(sb.begin(), sb.end());
}

std::int64_t stageBound(const WeightTables& t, int stage)
{
    const auto s = static_cast<std::size_t>(stage);
    // The first term is widened to 64 bits before the addition, so neither the sum nor the product
    // is formed in 32 bits.
    std::int64_t bound = 64 * (std::int64_t{std::abs(t.eval_board[s][38])} + std::abs(t.eval_board[s][39]));
    for (const std::int32_t w : t.board_linear_regression[s]) bound += std::abs(w);
    return bound;
}

WeightTables fitTables(const std::vector<StageMoments>& moments, const FitOptions& options,
                       std::vector<StageReport>* reports)
{
    if (moments.size() != STAGES) throw std::invalid_argument("fitTables: one set of moments per stage");
    std::vector<StageReport> rep(STAGES);
    std::vector<bool> fitted(STAGES, false);
    std::vector<std::vector<double>> as(STAGES), bs(STAGES);
    // The last stage, a full board, is left out of the fit and gets a constant row below.
    for (int s = 0; s < STAGES - 1; ++s) {
        const StageMoments& mo = moments[static_cast<std::size_t>(s)];
        rep[static_cast<std::size_t>(s)].samples = mo.count();
        if (mo.count() < options.minStageSamples) continue;
        mo.symmetrised(as[static_cast<std::size_t>(s)], bs[static_cast<std::size_t>(s)]);
        fitted[static_cast<std::size_t>(s)] = true;
    }
    std::vector<StageSolution> sol(STAGES);
    // The first round solves every fitted stage; later rounds solve again just those whose scale
    // was cut.
    std::vector<bool> stale(fitted);
    std::vector<double> maxScale(STAGES, 1.0);
    for (int round = 0;; ++round) {
        for (int s = 0; s < STAGES - 1; ++s) {
            if (!stale[static_cast<std::size_t>(s)]) continue;
            sol[static_cast<std::size_t>(s)] =
                solveStage(as[static_cast<std::size_t>(s)], bs[static_cast<std::size_t>(s)], s, options,
                           maxScale[static_cast<std::size_t>(s)]);
            stale[static_cast<std::size_t>(s)] = false;
        }

        // Rows and squares without enough data copy the nearest stage that has them, the later one on a tie.
        auto nearest = [&](int s, int q) {
            // For s = 10 the order is 11, 9, 12, 8 and so on. A negative q asks for any fitted
            // stage, otherwise the stage must also support that square.
            for (int d = 1; d < STAGES; ++d)
                for (const int c : {s + d, s - d})
                    if (c >= 0 && c < STAGES - 1 && fitted[static_cast<std::size_t>(c)] &&
                        (q < 0 || sol[static_cast<std::size_t>(c)].supported[static_cast<std::size_t>(q)]))
                        return c;
            return -1;
        };
        // Built anew each round, because a stage solved again also changes the squares other
        // stages took from it.
        WeightTables t;
        std::vector<int> source(STAGES, -1);
        for (int s = 0; s < STAGES - 1; ++s) {
            auto& r = rep[static_cast<std::size_t>(s)];
            auto& row = t.board_linear_regression[static_cast<std::size_t>(s)];
            int from = s;
            if (!fitted[static_cast<std::size_t>(s)]) {
                from = nearest(s, -1);
                if (from < 0) throw std::runtime_error("no stage has enough data");
                r.copied = true;
            }
            source[static_cast<std::size_t>(s)] = from;
            r.scale = sol[static_cast<std::size_t>(from)].scale;
            const StageSolution& own = sol[static_cast<std::size_t>(from)];
            row = own.squares;
            t.eval_board[static_cast<std::size_t>(s)][39] = own.mobility;
            r.filledSquares = 0;
            for (int q = 0; q < 64; ++q) {
                if (own.supported[static_cast<std::size_t>(q)]) continue;
                // Searched from the stage the row came from, not from s, so a copied row equals
                // its source's row, filled squares included.
                const int c = nearest(from, q);
                // A square that no fitted stage supports gets weight 0.
                row[static_cast<std::size_t>(q)] =
                    c < 0 ? 0 : sol[static_cast<std::size_t>(c)].squares[static_cast<std::size_t>(q)];
                ++r.filledSquares;
            }
        }
        // A full board is scored as the end of the game, never by the table: one disc is one disc there.
        t.board_linear_regression[STAGES - 1].fill(DISC);

        // Squares filled from neighbours can push a stage over the bound: the stage whose fit it
        // holds is scaled down further and everything filled again.
        bool again = false;
        for (int s = 0; s < STAGES; ++s) {
            if (stageBound(t, s) < STAGE_BOUND) continue;
            const int fit = s < STAGES - 1 ? source[static_cast<std::size_t>(s)] : -1;
            if (fit < 0 || round == 60)
                throw std::runtime_error("stage " + std::to_string(s) + " exceeds the score bound");
            // Several stages may hold the same fit; it is cut once per round, however many of them
            // are over the bound.
            if (stale[static_cast<std::size_t>(fit)]) continue;
            // Cut from the scale in use, not from the old maximum. If the maximum was 1 and the
            // fit settled at 0.5, a maximum of 0.9 would change nothing, while 0.45 does.
            maxScale[static_cast<std::size_t>(fit)] = sol[static_cast<std::size_t>(fit)].scale * 0.9;
            stale[static_cast<std::size_t>(fit)] = true;
            again = true;
        }
        if (!again) {
            // Reports are handed over on success alone; when the fit throws, the caller's vector
            // is untouched.
            if (reports) *reports = std::move(rep);
            return t;
        }
    }
}

// Sums in integers and divides once at the end, so a weight of 262142 under a single mover's disc
// adds 2 discs. The sample needs at least 5 discs, or its stage would be negative.
double predictDiscs(const WeightTables& t, const Sample& s)
{
    const auto st = static_cast<std::size_t>(s.stage());
    std::int64_t v = 0;
    for (std::uint64_t b = s.mover; b; b &= b - 1)
        v += t.board_linear_regression[st][static_cast<std::size_t>(std::countr_zero(b))];
    for (std::uint64_t b = s.other; b; b &= b - 1)
        v -= t.board_linear_regression[st][static_cast<std::size_t>(std::countr_zero(b))];
    v += std::int64_t{t.eval_board[st][38]} * (std::popcount(s.mover) - std::popcount(s.other));
    v += std::int64_t{t.eval_board[st][39]} * s.mobility();
    return static_cast<double>(v) / DISC;
}

}  // namespace tools::trainer
