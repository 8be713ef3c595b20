#pragma once
// The move sources of a match: the engine's search module with a level
// setting, the table search with any weight tables, and a random mover.
// A player is made for one game from that game's seed.

#include "LevelSetting.hpp"
#include "Position.hpp"
#include "TableSearch.hpp"

#include "engine/AIModule107.hpp"
#include "engine/Evaluator.hpp"
#include "engine/Random.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tools::trainer {

class Player {
public:
    virtual ~Player() = default;
    // The square to play; the side to move has a legal move.
    virtual int move(const Position& p) = 0;
};

// What a player is made from: the game's seed and a book folder that only this thread uses.
struct GameContext {
    std::uint64_t seed;
    std::string bookDir;
};
using PlayerFactory = std::function<std::unique_ptr<Player>(const GameContext&)>;

class EnginePlayer : public Player {
public:
    EnginePlayer(const LevelSetting& setting, const GameContext& context);
    int move(const Position& p) override;
    Control::AIModule::AIModule107& module() { return _module; }

private:
    Control::AIModule::AIModule107 _module;
};

class TablePlayer : public Player {
public:
    TablePlayer(std::shared_ptr<const Control::AIModule::Evaluator> evaluator, TableSearch::Options options,
                std::uint64_t seed);
    int move(const Position& p) override;

private:
    TableSearch _search;
};

class RandomPlayer : public Player {
public:
    explicit RandomPlayer(std::uint64_t seed) : _random(seed) {}
    int move(const Position& p) override;

private:
    Control::AIModule::Random _random;
};

PlayerFactory enginePlayer(LevelSetting setting);
PlayerFactory tablePlayer(std::shared_ptr<const Control::AIModule::Evaluator> evaluator, TableSearch::Options options);
PlayerFactory randomPlayer();

}  // namespace tools::trainer
