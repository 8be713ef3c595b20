#pragma once
// The handle through which a workbench move source reads the board of the game
// it plays in. The match driver fills it; the engine only carries it.

#include <cstdint>
#include <functional>
#include <memory>

namespace Control::AIModule {

using BoardCallback = std::function<void(std::uint64_t, std::uint64_t)>;

class ReversiPlayerCommand {
public:
    using GetBoard = std::function<void(int, const BoardCallback&)>;

    ReversiPlayerCommand(GetBoard getBoard, int id = 0) : _ID(id), _getBoard(std::move(getBoard)) {}
    virtual ~ReversiPlayerCommand() = default;

    virtual void getBoard(const BoardCallback& callback);
    int id() const { return _ID; }

private:
    int _ID;
    GetBoard _getBoard;
};

}  // namespace Control::AIModule
