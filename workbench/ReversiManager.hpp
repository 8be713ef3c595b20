#pragma once
// The two-player match driver: one game at a time between two move sources
// (index 0 plays black, 1 white) on a ReversiBoard, a position report before
// every move and at the end, the result text "black:N,white:M" at the end.
//
// The moves run as a chain: the driver asks the side to move, the answer comes
// back through setBoard, which applies it and asks again (the same side after a
// refused square or a pass) until the game ends. The chain runs on one move
// thread of the driver, which waits for each source's answer; StartGame's task
// is a watch loop that ends when the game does or the caller cancels.
//
// Threads: the board and the game's flags are guarded by one mutex, and no
// lock is held while a callback or a source runs. An answer that arrives when
// no game is running (after RevokeGame, or after the end) is dropped, never
// applied to the next game's board. RevokeGame and the destructor wait for a
// search that is still running. A source whose search fails ends the game: the
// StartGame task then fails with that error instead of waiting forever.

#include "CancellationSource.hpp"

#include "engine/AbstractReversiInput.hpp"
#include "engine/ReversiBoard.hpp"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Control::AIModule {

using boardInfoDelegate = std::function<void(std::uint64_t black, std::uint64_t white)>;
using endDelegate = std::function<void(const std::string& result)>;

// A player's way into the driver: its index and two bound operations.
class ReversiManagerCommand {
public:
    using SetBoard = std::function<void(int index, int pos)>;
    using GetBoard = std::function<void(int index, const BoardCallback& callback)>;

    ReversiManagerCommand(int id, SetBoard setBoard, GetBoard getBoard);

    void setBoard(int pos) { _setBoard(_ID, pos); }
    void getBoard(const BoardCallback& callback);

private:
    int _ID;
    SetBoard _setBoard;
    GetBoard _getBoard;
};

class ReversiPlayer {
public:
    ReversiPlayer(ReversiManagerCommand command, std::shared_ptr<AbstractReversiInput> input);

    // Waits for the source's answer and hands it to the driver (on the move thread).
    void search();
    // The index is the one the player command carries; the player always reads its own view.
    void getBoard(int /*index*/, const BoardCallback& callback) { _managerCommand.getBoard(callback); }
    void reset() { _inputModule->reset(); }

private:
    ReversiManagerCommand _managerCommand;
    std::shared_ptr<AbstractReversiInput> _inputModule;
};

class ReversiManager {
public:
    // Exactly two sources; throws std::invalid_argument otherwise.
    ReversiManager(std::vector<std::shared_ptr<AbstractReversiInput>> inputs, boardInfoDelegate progress_callback,
                   endDelegate end_callback);
    ~ReversiManager();
    ReversiManager(const ReversiManager&) = delete;
    ReversiManager& operator=(const ReversiManager&) = delete;

    // Runs one game; the task ends once the game has ended or cts is cancelled,
    // and fails when a source's search failed. Finishes at once while a game is
    // already running (RevokeGame comes first).
    std::future<void> StartGame(std::shared_ptr<CancellationSource> cts);
    // After a started game: stops it, waits for a running search, resets both
    // sources and the board. Nothing before any game.
    void RevokeGame();
    void CallNext();
    void setBoard(int index, int pos);
    void getBoard(int index, const BoardCallback& callback);

    bool isStart() const;
    // A copy of the game's board.
    ReversiBoard board() const;

private:
    struct State;
    std::shared_ptr<State> _state;
    std::thread _moves;
    std::thread _watch;
};

}  // namespace Control::AIModule
