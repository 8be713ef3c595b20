/*
 * Builds the list of engine settings to rate, names the pairs that should meet, fits ratings to
 * their results and turns a choice of settings into a level table. The functions share no state:
 * they are tied together by candidate numbers, which are positions in the settings list, so that
 * list must keep its order from pairing to table. chooseLevels returns positions in the ratings it
 * receives; when those cover only a subset such as a strengthPath, they have to be mapped back to
 * candidate numbers before levelTable sees them.
 */
#include "Calibration.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace tools::trainer {

// Each strength is repeatedly set to the points scored divided by the sum of games / (own +
// opponent's strength), until nothing moves. Ratings can be compared only between candidates
// linked by some chain of matches; separate groups have no common scale.
std::vector<double> fitRatings(int candidates, const std::vector<PairResult>& results)
{
    const auto n = static_cast<std::size_t>(candidates);
    // games[i][j]: games between i and j; score[i]: points of i, draws as halves, one virtual draw per pair.
    std::vector<std::vector<double>> games(n, std::vector<double>(n, 0));
    std::vector<double> score(n, 0);
    for (const auto& r : results) {
        if (r.first < 0 || r.second < 0 || r.first >= candidates || r.second >= candidates || r.first == r.second)
            throw std::invalid_argument("fitRatings: bad pair");
        const auto a = static_cast<std::size_t>(r.first), b = static_cast<std::size_t>(r.second);
        // The extra game is the virtual draw, worth half a point to each side. Three games all won
        // count as 3.5 against 0.5, a strength ratio of 7 and a gap of about 338 points; without
        // the draw the gap would grow without limit. It is added per entry in results, so a pair
        // split over two entries gets two.
        const double g = r.result.games() + 1.0;
        games[a][b] += g;
        games[b][a] += g;
        score[a] += r.result.wins + 0.5 * r.result.draws + 0.5;
        score[b] += r.result.losses + 0.5 * r.result.draws + 0.5;
    }
    // Bradley-Terry by minorisation-maximisation: strengths gamma, rating = 400 log10 gamma.
    std::vector<double> gamma(n, 1.0);
    for (int iteration = 0; iteration < 100000; ++iteration) {
        double change = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double denominator = 0;
            for (std::size_t j = 0; j < n; ++j)
                if (games[i][j] > 0) denominator += games[i][j] / (gamma[i] + gamma[j]);
            // No games at all: there is nothing to fit, and the division below would be by zero.
            if (denominator == 0) continue;
            const double next = score[i] / denominator;
            // Measured on the logarithm, so the stopping test means the same relative change for
            // weak and strong candidates. The virtual draw keeps every score here above zero and
            // the logarithm finite.
            change = std::max(change, std::abs(std::log(next / gamma[i])));
            gamma[i] = next;
        }
        // Keep the scale fixed: candidate 0 at strength 1.
        const double g0 = gamma[0];
        // Only ratios of strengths affect the fit, so dividing all of them by one number changes
        // no prediction.
        for (auto& g : gamma) g /= g0;
        if (change < 1e-10) break;
    }
    std::vector<double> ratings(n, 0.0);
    // The rescaling also shifts the strength of candidates without games, so they are recognised
    // by their empty row and left at 0.
    for (std::size_t i = 0; i < n; ++i)
        if (std::any_of(games[i].begin(), games[i].end(), [](double g) { return g > 0; }))
            ratings[i] = 400 * std::log10(gamma[i]);
    return ratings;
}

// With ratings 0, 120, 130, 300 and four levels the targets are 0, 100, 200 and 300. Level 2 takes
// 120; level 3 takes 130, which is 70 away where 120 is 80 and 300 is 100.
std::vector<int> chooseLevels(const std::vector<double>& ratings, int levels)
{
    // Two levels is the least that works, as the step divides by levels - 1.
    if (ratings.empty() || levels < 2) throw std::invalid_argument("chooseLevels: nothing to choose from");
    std::vector<int> order(ratings.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ratings[static_cast<std::size_t>(a)] < ratings[static_cast<std::size_t>(b)];
    });
    const double low = ratings[static_cast<std::size_t>(order.front())];
    const double high = ratings[static_cast<std::size_t>(order.back())];
    std::vector<int> chosen;
    std::size_t from = 0;  // position in order of the level below's choice
    for (int level = 1; level <= levels; ++level) {
        const double target = low + (high - low) * (level - 1) / (levels - 1);
        std::size_t best = from;
        // Starting at the previous choice lets a candidate serve several levels but never lets a
        // level fall back. The strict comparison keeps the earlier, lower-sorted candidate on a
        // tie.
        for (std::size_t k = from; k < order.size(); ++k)
            if (std::abs(ratings[static_cast<std::size_t>(order[k])] - target) <
                std::abs(ratings[static_cast<std::size_t>(order[best])] - target))
                best = k;
        // If several candidates share the top rating, the search above stops at the first of them;
        // the last level takes the one sorted last.
        if (level == levels) best = order.size() - 1;
        chosen.push_back(order[best]);
        from = best;
    }
    return chosen;
}

// Every ratio list has to contain 0: calibrationPairs looks up that setting as a depth's strongest
// and links to the next depth through it. Depth 1 alone yields 42 ratios and one mode B setting.
std::vector<LevelSetting> calibrationCandidates(int maxDepth)
{
    if (maxDepth < 1 || maxDepth > 32) throw std::invalid_argument("calibrationCandidates: depth out of range");
    std::vector<LevelSetting> out;
    for (int depth = 1; depth <= maxDepth; ++depth) {
        // Depth 1 carries the weakest half of the levels, so its ratios lie close together.
        std::vector<int> ratios;
        if (depth == 1)
            ratios = {100, 92, 86, 80, 76, 72, 68, 65, 61, 57, 54, 50, 47, 45, 42, 40, 37, 35, 32, 30, 28,
                      26,  24, 22, 20, 18, 16, 15, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0};
        else if (depth <= 3) ratios = {40, 30, 22, 15, 10, 8, 6, 5, 4, 3, 2, 1, 0};
        else if (depth <= 6) ratios = {25, 15, 10, 6, 5, 4, 3, 2, 1, 0};
        else if (depth <= 9) ratios = {10, 5, 4, 3, 2, 1, 0};
        // A game this deep takes minutes: only full strength, for the top levels.
        else ratios = {0};
        // The level number stays 0 until levelTable fills it in.
        for (const int r : ratios) out.push_back({0, depth, 0, r, false});
        if (depth <= 4) out.push_back({0, depth, 1, 0, false});
    }
    return out;
}

// In each pair the setting expected to be stronger comes first. The links between depths join the
// chains into one connected set, which fitRatings needs for a common scale.
std::vector<std::pair<int, int>> calibrationPairs(const std::vector<LevelSetting>& c)
{
    std::vector<std::pair<int, int>> pairs;
    auto find = [&c](int depth, int mode, int ratio) {
        for (std::size_t i = 0; i < c.size(); ++i)
            if (c[i].maxDepth == depth && c[i].aiMode == mode && c[i].negativeRatio == ratio)
                return static_cast<int>(i);
        return -1;
    };
    int maxDepth = 0;
    for (const auto& s : c) maxDepth = std::max(maxDepth, s.maxDepth);
    for (int depth = 1; depth <= maxDepth; ++depth) {
        std::vector<int> chain;  // mode A, weakest (highest ratio) first
        for (std::size_t i = 0; i < c.size(); ++i)
            if (c[i].maxDepth == depth && c[i].aiMode == 0) chain.push_back(static_cast<int>(i));
        std::sort(chain.begin(), chain.end(), [&c](int a, int b) {
            return c[static_cast<std::size_t>(a)].negativeRatio > c[static_cast<std::size_t>(b)].negativeRatio;
        });
        for (std::size_t k = 0; k + 1 < chain.size(); ++k) pairs.emplace_back(chain[k + 1], chain[k]);
        const int strongest = find(depth, 0, 0);
        // Mode B is tied to the depth's strongest setting and, in chains longer than four, to the
        // middle one. At depth 4 the chain has ten settings, so the middle is index 5, ratio 4.
        if (const int b = find(depth, 1, 0); b >= 0 && strongest >= 0) {
            pairs.emplace_back(strongest, b);
            if (chain.size() > 4) pairs.emplace_back(b, chain[chain.size() / 2]);
        }
        // To the next depth: its three weakest settings and its strongest.
        std::vector<int> next;
        for (std::size_t i = 0; i < c.size(); ++i)
            if (c[i].maxDepth == depth + 1 && c[i].aiMode == 0) next.push_back(static_cast<int>(i));
        std::sort(next.begin(), next.end(), [&c](int a, int b) {
            return c[static_cast<std::size_t>(a)].negativeRatio > c[static_cast<std::size_t>(b)].negativeRatio;
        });
        if (strongest < 0 || next.empty()) continue;
        for (std::size_t k = 0; k < std::min<std::size_t>(3, next.size()); ++k) pairs.emplace_back(next[k], strongest);
        // With three settings or fewer the loop above has already paired the last one, and this
        // would repeat it.
        if (next.size() > 3) pairs.emplace_back(next.back(), strongest);
    }
    return pairs;
}

std::vector<int> strengthPath(const std::vector<LevelSetting>& candidates, const std::vector<double>& ratings)
{
    std::vector<int> path;
    int maxDepth = 0;
    for (const auto& c : candidates) maxDepth = std::max(maxDepth, c.maxDepth);
    for (int depth = 1; depth <= maxDepth; ++depth) {
        std::vector<int> row;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (candidates[i].maxDepth == depth && candidates[i].aiMode == 0) row.push_back(static_cast<int>(i));
        std::sort(row.begin(), row.end(), [&candidates](int a, int b) {
            return candidates[static_cast<std::size_t>(a)].negativeRatio >
                candidates[static_cast<std::size_t>(b)].negativeRatio;
        });
        // The comparison is with the last setting kept, across depths too. Ratings 0, 50, 40, 70
        // in this order keep 0, 50 and 70.
        for (const int i : row)
            if (path.empty() || ratings[static_cast<std::size_t>(i)] > ratings[static_cast<std::size_t>(path.back())])
                path.push_back(i);
    }
    return path;
}

std::vector<std::pair<int, int>> levelStepPairs(const std::vector<int>& chosen, int step,
                                                const std::vector<PairResult>& results)
{
    // Pairs are stored with the smaller number first, so 3 against 7 and 7 against 3 count as the
    // same meeting.
    std::set<std::pair<int, int>> played;
    for (const auto& r : results) played.insert({std::min(r.first, r.second), std::max(r.first, r.second)});
    std::vector<std::pair<int, int>> pairs;
    // Adding step on the left avoids size() - step, which would wrap round for a step larger than
    // the list.
    for (std::size_t l = 0; l + static_cast<std::size_t>(step) < chosen.size(); ++l) {
        const int low = chosen[l], high = chosen[l + static_cast<std::size_t>(step)];
        // The insert both tests and records the pair. For chosen 4, 4, 9, 12 and step 1, with no
        // earlier results, this leaves (9, 4) and (12, 9).
        if (low == high || !played.insert({std::min(low, high), std::max(low, high)}).second) continue;
        pairs.emplace_back(high, low);
    }
    return pairs;
}

std::vector<LevelSetting> levelTable(const std::vector<LevelSetting>& candidates, const std::vector<int>& chosen)
{
    std::vector<LevelSetting> table;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        // A copy, since one candidate may fill several levels with different numbers; at() throws
        // if a candidate number is out of range.
        LevelSetting s = candidates.at(static_cast<std::size_t>(chosen[i]));
        s.level = static_cast<int>(i) + 1;
        s.useTheory = s.level > 50;
        table.push_back(s);
    }
    return table;
}

}  // namespace tools::trainer
