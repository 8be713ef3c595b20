#pragma once
// The replay's position index: -1 for the start position, k after move k,
// always held within -1 .. the number of moves - 1.

#include "platform/reactive/Observable.hpp"
#include "platform/reactive/ReactiveProperty.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/reactive/Subscription.hpp"

#include <optional>

namespace ViewGame::UI {

enum class BeginLogIndex { First = 0, Last = 1 };

class IIndexControl {
public:
    virtual ~IIndexControl() = default;
    virtual void Move(int amount) = 0;
    virtual void Jump(int target) = 0;
    virtual void Jump(BeginLogIndex target) = 0;
};

class IIndexObservable {
public:
    virtual ~IIndexObservable() = default;
    virtual int logCount() const = 0;
    // The index at once, then each change.
    virtual platform::Observable<int> OnViewIndexChanged() const = 0;
};

}  // namespace ViewGame::UI

namespace ViewGame {

class ViewIndexHolder final : public UI::IIndexControl, public UI::IIndexObservable {
public:
    ViewIndexHolder(int beginIndex, int logCount, std::optional<platform::Observable<platform::Unit>> onAddNewLog);
    ViewIndexHolder(const ViewIndexHolder&) = delete;
    ViewIndexHolder& operator=(const ViewIndexHolder&) = delete;

    void Move(int amount) override;
    void Jump(int target) override;
    // An value outside the enumeration raises ArgumentOutOfRangeError ("target").
    void Jump(UI::BeginLogIndex target) override;

    int logCount() const override { return _logCount; }
    platform::Observable<int> OnViewIndexChanged() const override { return _nowIndex.asObservable(); }
    int nowIndex() const { return _nowIndex.value(); }

private:
    int Clamp(long long index) const;

    platform::ReactiveProperty<int> _nowIndex;
    int _logCount;
    platform::Subscription _addSubscription;
};

}  // namespace ViewGame
