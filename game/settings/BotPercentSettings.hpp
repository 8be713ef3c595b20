#pragma once
// The bot opponent's depth tables, editor data shipped as a JSON resource:
// weighted depths, and depth limits by rating band. A field missing from the
// data keeps its default, as an unset field of the editor's asset would.
//     {"_botPercents": [{"_botDepth": 2, "_weight": 9}, ...],
//      "_depthLimits": {"_depthLimits": [{"_minIncludeRate": 0, "_maxIncludeRate": 1299,
//                                         "_depthLimit": 2}, ...]}}

#include <climits>
#include <string_view>
#include <vector>

namespace Matching::BotDepth {

class IGetDepthLimit {
public:
    virtual ~IGetDepthLimit() = default;
    virtual int GetDepthLimit(float rate) const = 0;
};

struct BotPercentElement {
    int _botDepth = 1;
    int _weight = 1;

    int BotDepth() const { return _botDepth; }
    int Weight() const { return _weight; }
};

// One rating band, both bounds included.
struct BotDepthLimitTableElement {
    int _minIncludeRate = INT_MIN;
    int _maxIncludeRate = INT_MAX;
    int _depthLimit = 5;

    int MinIncludeRate() const { return _minIncludeRate; }
    int MaxIncludeRate() const { return _maxIncludeRate; }
    int DepthLimit() const { return _depthLimit; }
};

class BotDepthLimitTable final : public IGetDepthLimit {
public:
    // The limit when no band covers a rating.
    static constexpr int NoLimit = INT_MAX;

    BotDepthLimitTable() = default;
    explicit BotDepthLimitTable(std::vector<BotDepthLimitTableElement> depthLimits);

    // The first band that covers rate, its bounds compared as floats.
    int GetDepthLimit(float rate) const override;

    const std::vector<BotDepthLimitTableElement>& DepthLimits() const { return _depthLimits; }

private:
    std::vector<BotDepthLimitTableElement> _depthLimits;
};

class BotPercentSettings {
public:
    BotPercentSettings() = default;
    BotPercentSettings(std::vector<BotPercentElement> botPercents, BotDepthLimitTable depthLimits);

    // Raises platform::json::JsonFormatError for malformed text.
    static BotPercentSettings Parse(std::string_view text);

    const std::vector<BotPercentElement>& BotPercents() const { return _botPercents; }
    const BotDepthLimitTable& DepthLimits() const { return _depthLimits; }

private:
    std::vector<BotPercentElement> _botPercents;
    BotDepthLimitTable _depthLimits;
};

}  // namespace Matching::BotDepth
