#include "AbstractReversiInput.hpp"

#include <stdexcept>

namespace Control::AIModule {

std::future<int> AbstractReversiInput::search(std::uint64_t, std::uint64_t)
{
    throw std::logic_error("AbstractReversiInput::search(me, en) is not implemented");
}

void ReversiPlayerCommand::getBoard(const BoardCallback& callback)
{
    if (_getBoard) _getBoard(_ID, callback);
}

}  // namespace Control::AIModule
