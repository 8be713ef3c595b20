#pragma once
// Base of every move source: the game's engine wrapper and the workbench's
// engine, console and socket sources.

#include "InputModule.hpp"
#include "ReversiPlayerCommand.hpp"

#include <cstdint>
#include <future>
#include <memory>
#include <string>

namespace Control::AIModule {

class AbstractReversiInput : public InputModule {
public:
    void setPlayerCommand(std::shared_ptr<ReversiPlayerCommand> command) { _command = std::move(command); }

    // Sources that are handed the board directly declare their own form of this.
    std::future<int> search(std::uint64_t me, std::uint64_t en);

    virtual std::future<int> search() = 0;
    virtual std::string getName() = 0;
    virtual void StartAnalyze() = 0;
    virtual void EndAnalyze() = 0;
    virtual void setDebug(bool onoff) = 0;
    virtual void setLogFile(const std::string& filename) = 0;
    virtual void reset() = 0;

protected:
    std::shared_ptr<ReversiPlayerCommand> _command;
};

}  // namespace Control::AIModule
