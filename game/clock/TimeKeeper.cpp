/*
 * Runs the two clocks of a game and keeps them alike on both phones. Update takes the frame's
 * seconds off the clock that TargetSwitch chose; online the room's master then writes both clocks,
 * while the other phone only copies them. The counters hold the seconds, and views hang on their
 * notifications, so whatever changes a counter also reaches the screen.
 */
#include "game/clock/TimeKeeper.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/Component.hpp"

#include <cmath>
#include <limits>

namespace GameMain::GameProcess::TimeManage {

using Settings::GameSettings;

// _myRestTimeWhenChange has to read the member _myCounter, because the parameter has been moved
// from by then; this works since _myCounter is declared before it.
TimeKeeper::TimeKeeper(std::shared_ptr<ITimeCounter> myCounter, std::shared_ptr<ITimeCounter> otherCounter,
                       GridState myColor, platform::Observable<platform::Unit> onInitGame,
                       std::function<bool()> isMyTurn, std::function<std::shared_ptr<IClockRoom>()> currentRoom)
    : _isPlayerBlack(myColor == GridState::Black),
      _myCounter(std::move(myCounter)),
      _otherCounter(std::move(otherCounter)),
      _myRestTimeWhenChange(_myCounter->RestTime()),
      _isMyTurn(std::move(isMyTurn)),
      _currentRoom(std::move(currentRoom))
{
    const auto room = _currentRoom();
    if (room && room->IsMasterClient()) UpdateCustomProperty();
    Initialize();
    _initSubscription = onInitGame.subscribe([this](const platform::Unit&) { Initialize(); });
}

// Rounding up keeps a view from showing 0 while time is left: 0.2 gives 1 and 59.01 gives 60.
int TimeKeeper::ToViewSeconds(float seconds)
{
    if (!(seconds > 0.0f)) return 0;  // also NaN
    const double up = std::ceil(static_cast<double>(seconds));
    // Casting a double beyond int's range is undefined, so large values stop at the maximum before
    // the cast.
    if (up >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(up);
}

platform::Subscription TimeKeeper::Attach(const ITimeCounter& counter, UI::IValueUpdate<int>* view)
{
    if (view == nullptr) return {};
    // A view that is a scene component may go before the clocks do; it is then skipped.
    auto* component = dynamic_cast<platform::Component*>(view);
    return counter.OnTimeChanged().subscribe([view, component](const float& left) {
        if (component != nullptr && !component->alive()) return;
        view->ValueUpdate(ToViewSeconds(left));
    });
}

void TimeKeeper::myTimeUpdate(UI::IValueUpdate<int>* view)
{
    _myTimeUpdate = view;
    _myViewSubscription = Attach(*_myCounter, view);
}

void TimeKeeper::otherTimeUpdate(UI::IValueUpdate<int>* view)
{
    _otherTimeUpdate = view;
    _otherViewSubscription = Attach(*_otherCounter, view);
}

// Handing the turn to the opponent also notes the own seconds left, the mark IsThrowTimeError
// measures from; the other cases leave that mark as it is.
void TimeKeeper::TargetSwitch(DefineValues::PlayerSide targetSide)
{
    switch (targetSide) {
    case DefineValues::PlayerSide::Me: _nowTargetCounter = _myCounter.get(); break;
    case DefineValues::PlayerSide::Other:
        _nowTargetCounter = _otherCounter.get();
        _myRestTimeWhenChange = _myCounter->RestTime();
        break;
    case DefineValues::PlayerSide::None: _nowTargetCounter = nullptr; break;
    case DefineValues::PlayerSide::Undefined: throw ArgumentError("Undefined side", "targetSide");
    default: throw ArgumentOutOfRangeError("targetSide", static_cast<std::int64_t>(targetSide));
    }
}

void TimeKeeper::Update(float reduceTime)
{
    const auto mode = GameSettings::Instance()->Mode();
    switch (mode) {
    case GameSettings::GameMode::Single:
    case GameSettings::GameMode::BotMatch:
        if (_nowTargetCounter != nullptr) _nowTargetCounter->ReduceTime(reduceTime);
        break;
    case GameSettings::GameMode::Multi: {
        const auto room = _currentRoom();
        // The reduction comes before the write, so the room gets this frame's seconds. Without a
        // room the else branch finds nothing to read and both clocks stand still.
        if (room && room->IsMasterClient()) {
            if (_nowTargetCounter != nullptr) _nowTargetCounter->ReduceTime(reduceTime);
            UpdateCustomProperty();
        } else {
            LoadTimeToCustomProperty();
        }
        break;
    }
    default: throw ArgumentOutOfRangeError("Mode", static_cast<std::int64_t>(mode));
    }
}

void TimeKeeper::Initialize()
{
    _myCounter->Initialize();
    _otherCounter->Initialize();
}

// With 100 s noted at the handover and a threshold of 3, an own clock at 97 or less is an error.
// In the own turn the clock is meant to fall, so the test is off.
bool TimeKeeper::IsThrowTimeError(float threshold) const
{
    if (_isMyTurn && _isMyTurn()) return false;
    return _myRestTimeWhenChange - _myCounter->RestTime() >= threshold;
}

void TimeKeeper::UpdateCustomProperty()
{
    const auto room = _currentRoom();
    if (!room || !room->IsConnected()) return;
    const float mine = _myCounter->RestTime();
    const float other = _otherCounter->RestTime();
    // The room keeps the clocks by colour, not by side: a white user with 40 s against 55 s writes
    // black 55, white 40.
    room->WriteClocks(_isPlayerBlack ? IClockRoom::ClockValues{mine, other} : IClockRoom::ClockValues{other, mine});
}

void TimeKeeper::LoadTimeToCustomProperty()
{
    const auto room = _currentRoom();
    if (!room) return;
    const auto values = room->ReadClocks();
    if (!values) return;
    // In TimeCounter a copied 0 does not stop the clock for good as ReduceTime does, so a later
    // copy can still raise it.
    _myCounter->SetRestTime(_isPlayerBlack ? values->black : values->white);
    _otherCounter->SetRestTime(_isPlayerBlack ? values->white : values->black);
}

}  // namespace GameMain::GameProcess::TimeManage
