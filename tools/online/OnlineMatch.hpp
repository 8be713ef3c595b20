#pragma once
// One rated match between two driver phones, as two people play it: both press
// the title's online button and meet in "Matching", the game scene opens on both,
// each phone plays random legal moves when the game asks it for one, and the
// result card is read on both once they reach "ViewGame". Faults are the
// caller's: onMove runs after every move tapped, with the match and the count of
// moves tapped so far (a tap made while the link is down may not land at once).
#include <chrono>
#include <functional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/online/DriverPhone.hpp"

namespace online {

// What one phone's result card shows.
struct PhoneResult {
    std::string outcome;  // "Win", "Lose", "Draw"; empty when no card was shown
    int myCount = -1;
    int otherCount = -1;
    std::string myColor;  // "Black" or "White", as the game scene said
    std::string lastBoard;  // the game scene's board as last seen, rows joined by '/'
};

struct MatchReport {
    PhoneResult results[2];
    int moves = 0;
    // Both cards shown and telling the same game: one won and one lost (or both drew), the counts swapped.
    bool alike() const;
    // The winner's colour as both phones tell it: "Black", "White", "None" (draw), or "" when they differ.
    std::string winner() const;
};

class OnlineMatch {
public:
    OnlineMatch(DriverPhone& first, DriverPhone& second, std::uint64_t seed);

    DriverPhone& phone(int index) { return index == 0 ? *_phones[0] : *_phones[1]; }

    // From the title to the game scene on both phones. Empty on success, else what went wrong.
    std::string meet(std::chrono::milliseconds limit);
    // Moves until both phones have left the game scene. A phone set not to move is left alone
    // (its clock runs). Empty on success.
    std::string play(const std::function<void(OnlineMatch&, int moves)>& onMove, std::chrono::milliseconds limit);
    // Waits for the result card on both phones and reads it. Empty on success.
    std::string readResults(MatchReport& report, std::chrono::milliseconds limit);
    // Back to the title from the result card, ready for the next match.
    std::string goHome(std::chrono::milliseconds limit);

    void setMoving(int index, bool moving) { _moving[index] = moving; }
    // Gives up on the phone at index at its next turn (through the pause pane); then runs then(match).
    void giveUpAtTurn(int index, std::function<void(OnlineMatch&)> then = {})
    {
        _giveUp[index] = true;
        _afterGiveUp[index] = std::move(then);
    }
    // Moves on the board (discs beyond the four of the start), as last seen.
    int moves() const { return _moves; }
    // The phone's colour in this game, once the game scene has been seen ("" before).
    const std::string& colour(int index) const { return _colours[index]; }

private:
    bool giveUp(int index);

    DriverPhone* _phones[2];
    std::mt19937_64 _random;
    bool _moving[2] = {true, true};
    bool _giveUp[2] = {false, false};
    std::function<void(OnlineMatch&)> _afterGiveUp[2];
    std::string _colours[2];
    std::string _boards[2];
    int _moves = 0;
    int _taps = 0;
};

}  // namespace online
