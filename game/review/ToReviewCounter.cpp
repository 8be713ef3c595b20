/*
 * Keeps a game count in memory together with its stored copy, a negative stored value meaning that
 * counting is off. The constructor reads the count, and the methods that change it write it back
 * through StoreAndSave.
 */
#include "game/review/ToReviewCounter.hpp"

#include "platform/storage/PhoneStorage.hpp"
#include "platform/storage/PreferencesStore.hpp"

#include <algorithm>

namespace AppReview {

namespace {

platform::PreferencesStore& Preferences()
{
    return platform::PhoneStorage::current().preferences();
}

void StoreAndSave(const std::string& key, int value)
{
    auto& preferences = Preferences();
    preferences.setInt(key, value);
    preferences.save();
}

}  // namespace

// The count is read through _key because key has already been moved from; this relies on _key
// being declared first and _enabled after _requestCount.
ToReviewCounter::ToReviewCounter(std::string key, int maxCount)
    : _key(std::move(key)),
      _requestCount(Preferences().getInt(_key, 0)),
      _maxCount(maxCount),
      _enabled(_requestCount >= 0)
{}

bool ToReviewCounter::CountUp()
{
    if (!_enabled) return false;
    // The count stops at the maximum, so later calls keep returning true until it is reset or
    // disabled. With a maximum of 3 and a count of 2, this call and the next both store 3 and
    // return true.
    _requestCount = std::min(_requestCount + 1, _maxCount);
    StoreAndSave(_key, _requestCount);
    return _requestCount == _maxCount;
}

void ToReviewCounter::ResetCount()
{
    _requestCount = 0;
    StoreAndSave(_key, _requestCount);
}

void ToReviewCounter::SetEnable(bool enable)
{
    _enabled = enable;
    _requestCount = DisableCount;
    StoreAndSave(_key, _requestCount);
}

}  // namespace AppReview
