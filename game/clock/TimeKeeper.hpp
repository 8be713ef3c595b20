#pragma once
// The two clocks of a game: the local user's and the opponent's. Against the
// engine they run from the frame time; online the room's master runs both and
// writes them to the room every frame, and the other phone copies them.

#include "foundation/DefineValues.hpp"
#include "foundation/GridState.hpp"
#include "game/clock/IClockRoom.hpp"
#include "game/clock/ITimeCounter.hpp"
#include "game/core/IValueUpdate.hpp"
#include "platform/reactive/Observable.hpp"
#include "platform/reactive/Subscription.hpp"

#include <functional>
#include <memory>

namespace GameMain::GameProcess::TimeManage {

class TimeKeeper {
public:
    // isMyTurn answers whether the local user is to move (the clock-error test);
    // currentRoom gives the phone's room link, null without one.
    TimeKeeper(std::shared_ptr<ITimeCounter> myCounter, std::shared_ptr<ITimeCounter> otherCounter, GridState myColor,
               platform::Observable<platform::Unit> onInitGame, std::function<bool()> isMyTurn,
               std::function<std::shared_ptr<IClockRoom>()> currentRoom);
    TimeKeeper(const TimeKeeper&) = delete;
    TimeKeeper& operator=(const TimeKeeper&) = delete;

    // A view shown the ceiling of the seconds left (never below 0) at once and on every change.
    void myTimeUpdate(UI::IValueUpdate<int>* view);
    void otherTimeUpdate(UI::IValueUpdate<int>* view);

    const ITimeChangedReceiver& myTimeChangedReceiver() const { return *_myCounter; }
    const ITimeChangedReceiver& otherTimeChangedReceiver() const { return *_otherCounter; }

    // Me or Other runs that side's clock, None stops both; Undefined raises
    // ArgumentError("targetSide"), anything else ArgumentOutOfRangeError.
    void TargetSwitch(DefineValues::PlayerSide targetSide);
    // One frame of reduceTime seconds (scaled).
    void Update(float reduceTime);
    // Both clocks back to their starting time.
    void Initialize();
    // The user's clock has lost threshold seconds or more while the opponent was to move.
    bool IsThrowTimeError(float threshold) const;

    float MyRestTime() const { return _myCounter->RestTime(); }
    float OtherRestTime() const { return _otherCounter->RestTime(); }

    // Seconds as a view shows them: ceiling, 0 for anything not above 0 or not finite.
    static int ToViewSeconds(float seconds);

private:
    void UpdateCustomProperty();
    void LoadTimeToCustomProperty();
    static platform::Subscription Attach(const ITimeCounter& counter, UI::IValueUpdate<int>* view);

    bool _isPlayerBlack;
    UI::IValueUpdate<int>* _myTimeUpdate = nullptr;
    UI::IValueUpdate<int>* _otherTimeUpdate = nullptr;
    std::shared_ptr<ITimeCounter> _myCounter;
    std::shared_ptr<ITimeCounter> _otherCounter;
    ITimeCounter* _nowTargetCounter = nullptr;
    float _myRestTimeWhenChange;
    std::function<bool()> _isMyTurn;
    std::function<std::shared_ptr<IClockRoom>()> _currentRoom;
    platform::Subscription _myViewSubscription;
    platform::Subscription _otherViewSubscription;
    platform::Subscription _initSubscription;
};

}  // namespace GameMain::GameProcess::TimeManage
