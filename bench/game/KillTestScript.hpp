#pragma once
// The scripted sequence of the kill test: game i is a practice game or a bot
// match, fully determined by the seed and i, so the parent that checks and
// the child that plays agree on every game without talking.

#include "foundation/GridState.hpp"
#include "game/record/MatchRecorder.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace killtest {

struct ScriptedGame {
    int index = 0;
    bool practice = false;
    int level = 0;  // practice only: the level played
    std::shared_ptr<PlayRecord::MatchRecorder> recorder;
    std::string MoveString() const { return recorder->RecordData().GetGeneralReversiRecordString(); }
};

struct Progress {
    int openedLevel = 1;
    std::map<int, int> stars;
    friend bool operator==(const Progress&, const Progress&) = default;
};

class Script {
public:
    Script(unsigned seed, int games);

    const ScriptedGame& Game(int index) const { return _games.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(_games.size()); }
    // The practice progress after the first `played` games.
    const Progress& ProgressAfter(int played) const { return _progress.at(static_cast<std::size_t>(played)); }

private:
    std::vector<ScriptedGame> _games;
    std::vector<Progress> _progress;
};

// Every this many games the child visits the title screen: it re-sends the buffer.
inline constexpr int ResendEvery = 4;

}  // namespace killtest
