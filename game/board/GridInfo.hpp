#pragma once
// One cell of the game board: its colour and last-move mark are observable so
// views follow them; IsCanPut is a plain flag the board sets for the colour to
// move.

#include "foundation/GridState.hpp"
#include "platform/reactive/ReactiveProperty.hpp"

class GridInfo {
public:
    explicit GridInfo(GridState state = GridState::None, bool isCanPut = false, bool atLast = false);
    GridInfo(const GridInfo&) = delete;
    GridInfo& operator=(const GridInfo&) = delete;

    GridState State() const { return _state.value(); }
    platform::Observable<GridState> OnStateChanged() const { return _state.asObservable(); }
    void SetState(GridState state) { _state.setValue(state); }

    bool IsCanPut() const { return _isCanPut; }
    void IsCanPut(bool value) { _isCanPut = value; }

    bool PutAtLast() const { return _putAtLast.value(); }
    platform::Observable<bool> OnPutAtLastChanged() const { return _putAtLast.asObservable(); }
    void SetPutAtLast(bool value) { _putAtLast.setValue(value); }

    // Empty, unmarked, not a legal cell.
    void Initialize();

private:
    platform::ReactiveProperty<GridState> _state;
    bool _isCanPut;
    platform::ReactiveProperty<bool> _putAtLast;
};
