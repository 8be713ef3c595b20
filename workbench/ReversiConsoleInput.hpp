#pragma once
// A move source for a person at the console: it asks for a square number and
// answers the line typed, read on a task of its own. Text that is not a number
// answers 0; the end of the input fails the search.

#include "engine/AbstractReversiInput.hpp"

#include <future>
#include <iostream>
#include <string>

namespace Control::AIModule {

class ReversiConsoleInput : public AbstractReversiInput {
public:
    explicit ReversiConsoleInput(std::istream& in = std::cin) : _in(in) {}

    std::future<int> search() override;
    // One line of the input; fails at the end of the input.
    std::future<std::string> GetInputAsync();

    std::string getName() override { return "ReversiConsoleInput"; }
    void StartAnalyze() override {}
    void EndAnalyze() override {}
    void setDebug(bool) override {}
    void setLogFile(const std::string&) override {}
    void reset() override {}

private:
    std::istream& _in;
};

}  // namespace Control::AIModule
