#pragma once
// When to ask for a store review: a count of the games that may count toward
// it, kept in the preferences under one key; -1 means never ask again. Every
// change is saved at once, so an answer is not lost when the store app takes
// the phone over and the game is killed in the background.

#include <string>

namespace AppReview {

class IToReviewCounter {
public:
    virtual ~IToReviewCounter() = default;
    // True when the count stands at the maximum after this game.
    virtual bool CountUp() = 0;
    virtual void ResetCount() = 0;
    virtual void SetEnable(bool enable) = 0;
};

class ToReviewCounter final : public IToReviewCounter {
public:
    static constexpr int DisableCount = -1;

    // Reads the stored count of the current phone.
    ToReviewCounter(std::string key, int maxCount);

    bool CountUp() override;
    void ResetCount() override;
    void SetEnable(bool enable) override;

    int RequestCount() const { return _requestCount; }
    bool Enabled() const { return _enabled; }

private:
    std::string _key;
    int _requestCount;
    int _maxCount;
    bool _enabled;
};

}  // namespace AppReview
