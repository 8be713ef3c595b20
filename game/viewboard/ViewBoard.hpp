#pragma once
// The replay viewer's board: a finished game's moves and the position shown,
// moved forward or back by replaying or undoing the recorded flips, never by
// the rules. Each roll redraws only the cells it changed, moves the
// last-move mark and recounts both colours.

#include "foundation/GridState.hpp"
#include "game/core/GridPoint.hpp"
#include "game/record/PutGridData.hpp"
#include "platform/reactive/Observable.hpp"
#include "platform/reactive/ReactiveProperty.hpp"
#include "platform/reactive/Subscription.hpp"

#include <array>
#include <vector>

namespace Board {

namespace GridAppliers {
class BoardGridApplier;
}

class IStoneCountObservable {
public:
    virtual ~IStoneCountObservable() = default;
    virtual platform::Observable<int> OnBlackUpdated() const = 0;
    virtual platform::Observable<int> OnWhiteUpdated() const = 0;
};

class ViewBoard final : public IStoneCountObservable {
public:
    using Grids = std::array<std::array<GridState, 8>, 8>;  // [y][x]

    ViewBoard(GridAppliers::BoardGridApplier* boardGridApplier,
              platform::Observable<PlayRecord::Playing::PutGridData> onPushNewLog);
    ViewBoard(const ViewBoard&) = delete;
    ViewBoard& operator=(const ViewBoard&) = delete;

    void InitializeBoard();
    void InitializeLogs(const std::vector<PlayRecord::Playing::PutGridData>& logs);
    void AddLog(PlayRecord::Playing::PutGridData newLog);
    // The position after move targetTurn (-1: the start position); a target
    // outside -1..last index is held to that range.
    void ViewOrder(int targetTurn);

    platform::Observable<int> OnBlackUpdated() const override { return _blackCount.asObservable(); }
    platform::Observable<int> OnWhiteUpdated() const override { return _whiteCount.asObservable(); }

    const Grids& grids() const { return _grids; }
    GridPoint putPoint() const { return _putPoint; }
    int nowIndex() const { return _nowIndex; }
    int logCount() const { return static_cast<int>(_putLogs.size()); }

private:
    void RollForward(int steps, std::vector<GridPoint>& changed);
    void RollBack(int steps, std::vector<GridPoint>& changed);
    void Redraw(const std::vector<GridPoint>& changed);
    void Recount();
    GridState& Cell(GridPoint point);

    GridAppliers::BoardGridApplier* _boardGrid;
    std::vector<PlayRecord::Playing::PutGridData> _putLogs;
    Grids _grids{};
    GridPoint _putPoint{-1, -1};
    int _nowIndex = -1;
    platform::ReactiveProperty<int> _blackCount{2};
    platform::ReactiveProperty<int> _whiteCount{2};
    platform::Subscription _pushSubscription;
};

}  // namespace Board
