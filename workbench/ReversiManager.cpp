/*
 * Drives a game as a chain of single moves between two sources. callNext reports the position and
 * leaves the index of the side to move in asked; the move thread picks it up and waits for that
 * source's answer, and setBoard applies it and calls callNext again. A second thread waits for the
 * game's cancellation source, which the end of the game, a failed search or RevokeGame cancels,
 * and then completes the caller's future. The threads share one State, and a game must be revoked
 * before the next can start.
 */
#include "ReversiManager.hpp"

#include <bit>
#include <chrono>
#include <iostream>
#include <stdexcept>

namespace Control::AIModule {

ReversiManagerCommand::ReversiManagerCommand(int id, SetBoard setBoard, GetBoard getBoard)
    : _ID(id), _setBoard(std::move(setBoard)), _getBoard(std::move(getBoard))
{}

void ReversiManagerCommand::getBoard(const BoardCallback& callback)
{
    std::cout << "setStone Manager Command\n";
    _getBoard(_ID, callback);
}

ReversiPlayer::ReversiPlayer(ReversiManagerCommand command, std::shared_ptr<AbstractReversiInput> input)
    : _managerCommand(std::move(command)), _inputModule(std::move(input))
{}

void ReversiPlayer::search()
{
    // An exception from the source leaves through get and is handled in runMoves.
    const int square = _inputModule->search().get();
    std::cout << "set pos : " + std::to_string(square) + "\n";
    _managerCommand.setBoard(square);
}

// Everything the move thread, the watch loop and the sources' player commands
// share; it outlives the driver while a command still holds it.
struct ReversiManager::State {
    std::vector<std::shared_ptr<AbstractReversiInput>> _inputs;
    std::vector<ReversiPlayer> _players;
    boardInfoDelegate _progressCallback;
    endDelegate _endCallback;
    bool progree_delegate_set = false;
    bool end_delegate_set = false;

    mutable std::mutex mutex;
    std::condition_variable changed;
    ReversiBoard _board;
    // Stays true after the last move until RevokeGame clears it; gameOver tells a finished game
    // from a running one.
    bool _isStart = false;
    bool gameOver = false;  // the end was reached (and is reported once)
    bool stopping = false;  // the driver is being destroyed
    std::optional<int> asked;  // the player whose search the move thread starts next
    bool searching = false;  // a player's search is under way
    // Stored by runMoves under the mutex; RevokeGame compares against it so as not to wait for
    // itself.
    std::thread::id movesThread;
    std::exception_ptr failure;  // why the running game's chain broke off
    std::shared_ptr<CancellationSource> cts;

    void callNext()
    {
        std::uint64_t b, w;
        bool blackToMove;
        {
            std::lock_guard lock(mutex);
            if (!_isStart || gameOver) return;
            b = _board.curBlack();
            w = _board.curWhite();
            blackToMove = _board.isSente();
        }
        if (progree_delegate_set) _progressCallback(b, w);
        std::cout << (blackToMove ? "Considering1...\n" : "Considering2...\n");
        {
            std::lock_guard lock(mutex);
            // Checked again because the callback ran without the lock, and the game may have been
            // revoked meanwhile.
            if (!_isStart || gameOver) return;
            asked = blackToMove ? 0 : 1;
        }
        changed.notify_all();
    }

    void setBoard(int index, int pos)
    {
        std::unique_lock lock(mutex);
        if (!_isStart || gameOver) return;
        const bool blackToMove = _board.isSente();
        // An answer from the side not on turn is dropped: index 0 counts only on black's turn,
        // index 1 only on white's.
        if (!((index == 0 && blackToMove) || (index == 1 && !blackToMove))) return;
        _board.put(pos);
        if (!_board.isEnd()) {
            lock.unlock();
            // This leaves a request for the move thread and returns without searching, so a long
            // game does not deepen the call stack.
            callNext();
            return;
        }
        gameOver = true;
        const std::uint64_t b = _board.curBlack(), w = _board.curWhite();
        // Copied under the lock, so the cancel at the end hits this game's source even if cts has
        // been replaced by then.
        const auto game = cts;
        lock.unlock();
        std::cout << "End Game\n";
        // With 40 black and 24 white discs the text is "black:40,white:24".
        const std::string result =
            "black:" + std::to_string(std::popcount(b)) + ",white:" + std::to_string(std::popcount(w));
        if (progree_delegate_set) _progressCallback(b, w);
        if (end_delegate_set) _endCallback(result);
        // The game's task ends here, after the end was reported.
        if (game) game->cancel();
    }

    void getBoard(int index, const BoardCallback& callback)
    {
        std::cout << "setStone Manager\n";
        std::uint64_t b, w;
        {
            std::lock_guard lock(mutex);
            b = _board.curBlack();
            w = _board.curWhite();
        }
        // The callback gets the asking player's own stones first, so a source can search without
        // knowing its colour.
        if (index == 0) callback(b, w);
        else callback(w, b);
    }

    void runMoves()
    {
        std::unique_lock lock(mutex);
        movesThread = std::this_thread::get_id();
        for (;;) {
            changed.wait(lock, [this] { return stopping || asked.has_value(); });
            if (stopping) return;
            const int k = *asked;
            // Cleared before the search, because the search itself leaves the next request here by
            // way of setBoard.
            asked.reset();
            // Set under the same lock that takes the request, so RevokeGame finds either a request
            // to clear or a search to wait for.
            searching = true;
            lock.unlock();
            std::shared_ptr<CancellationSource> failed;
            try {
                _players[static_cast<std::size_t>(k)].search();
            } catch (...) {
                std::lock_guard relock(mutex);
                // An error that arrives after the game was revoked or has ended is dropped, as
                // there is no running game left to fail.
                if (_isStart && !gameOver) {
                    failure = std::current_exception();
                    gameOver = true;
                    failed = cts;
                }
            }
            // The failure is stored before this cancel wakes the watch thread, which reads it
            // afterwards.
            if (failed) failed->cancel();
            lock.lock();
            searching = false;
            changed.notify_all();
        }
    }
};

ReversiManager::ReversiManager(std::vector<std::shared_ptr<AbstractReversiInput>> inputs,
                               boardInfoDelegate progress_callback, endDelegate end_callback)
    : _state(std::make_shared<State>())
{
    if (inputs.size() != 2) throw std::invalid_argument("ReversiManager needs exactly two move sources");
    State& s = *_state;
    s._inputs = std::move(inputs);
    s._progressCallback = std::move(progress_callback);
    s._endCallback = std::move(end_callback);
    s.progree_delegate_set = static_cast<bool>(s._progressCallback);
    s.end_delegate_set = static_cast<bool>(s._endCallback);
    // State owns the players and through them these commands, so the pointer stays valid while
    // they exist; a shared_ptr here would form a cycle that keeps State alive for good.
    State* raw = _state.get();
    const std::weak_ptr<State> weak = _state;
    for (int k = 0; k < 2; ++k) {
        ReversiManagerCommand command(
            k, [raw](int index, int pos) { raw->setBoard(index, pos); },
            [raw](int index, const BoardCallback& callback) { raw->getBoard(index, callback); });
        s._players.emplace_back(std::move(command), s._inputs[static_cast<std::size_t>(k)]);
        // A source may outlive its driver: its command then reaches nothing.
        s._inputs[static_cast<std::size_t>(k)]->setPlayerCommand(std::make_shared<ReversiPlayerCommand>(
            [weak, k](int id, const BoardCallback& callback) {
                std::cout << "setStone Player Command\n";
                if (const auto state = weak.lock()) state->_players[static_cast<std::size_t>(k)].getBoard(id, callback);
            },
            0));
    }
    // Started last, when the players and callbacks are in place, and holding its own reference to
    // State.
    _moves = std::thread([state = _state] { state->runMoves(); });
}

ReversiManager::~ReversiManager()
{
    std::shared_ptr<CancellationSource> game;
    {
        std::lock_guard lock(_state->mutex);
        _state->stopping = true;
        _state->_isStart = false;
        _state->asked.reset();
        game = _state->cts;
    }
    _state->changed.notify_all();
    // Without this the watch thread could go on waiting, and its join below would never return.
    if (game) game->cancel();
    _moves.join();
    if (_watch.joinable()) _watch.join();
}

std::future<void> ReversiManager::StartGame(std::shared_ptr<CancellationSource> cts)
{
    {
        std::lock_guard lock(_state->mutex);
        if (_state->_isStart) {
            std::promise<void> running;
            running.set_value();
            return running.get_future();
        }
        _state->_isStart = true;
        _state->gameOver = false;
        _state->failure = nullptr;
        _state->_board.reset();
        _state->cts = cts;
    }
    // The previous game's loop has ended: its game ended or was revoked, both cancel it.
    if (_watch.joinable()) _watch.join();
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    _watch = std::thread([state = _state, cts, done = std::move(done)]() mutable {
        // The 1000 ms is the length of one wait, not a limit on the game. Cancelling cts from
        // outside ends this task but not the chain of moves; that takes RevokeGame.
        while (!cts->waitFor(std::chrono::milliseconds(1000))) {}
        std::exception_ptr failure;
        {
            std::lock_guard lock(state->mutex);
            failure = state->failure;
        }
        if (failure) done.set_exception(failure);
        else done.set_value();
    });
    // Called once the watch thread exists, so a game that ends quickly still completes its future.
    // The first position report runs on the caller's thread.
    _state->callNext();
    return finished;
}

void ReversiManager::RevokeGame()
{
    std::shared_ptr<CancellationSource> game;
    {
        std::unique_lock lock(_state->mutex);
        if (!_state->_isStart) return;
        _state->_isStart = false;
        // With _isStart false and no request pending, no further search of this game begins, and
        // setBoard drops the answer of one still running.
        _state->asked.reset();
        game = _state->cts;
        // From a callback on the move thread the running search is this very call.
        if (std::this_thread::get_id() != _state->movesThread)
            _state->changed.wait(lock, [this] { return !_state->searching; });
    }
    // The sources are reset after the wait, so that their state is not cleared in the middle of a
    // search.
    _state->_inputs[0]->reset();
    _state->_inputs[1]->reset();
    {
        std::lock_guard lock(_state->mutex);
        _state->_board.reset();
        _state->gameOver = false;
    }
    // Last, so whoever waits for the game's task finds the driver ready for the next one.
    if (game) game->cancel();
    // A thread cannot join itself, hence the comparison of ids.
    if (_watch.joinable() && std::this_thread::get_id() != _watch.get_id()) _watch.join();
}

void ReversiManager::CallNext()
{
    _state->callNext();
}

void ReversiManager::setBoard(int index, int pos)
{
    _state->setBoard(index, pos);
}

void ReversiManager::getBoard(int index, const BoardCallback& callback)
{
    _state->getBoard(index, callback);
}

bool ReversiManager::isStart() const
{
    std::lock_guard lock(_state->mutex);
    // Also true for a game that has ended but has not been revoked yet.
    return _state->_isStart;
}

ReversiBoard ReversiManager::board() const
{
    std::lock_guard lock(_state->mutex);
    return _state->_board;
}

}  // namespace Control::AIModule
