#pragma once
// A player's record as four numbers: wins, losses, draws and the rating.
#include <string>

namespace GenericUIParts {

class UserProfile {
public:
    UserProfile(int winCount, int loseCount, int evenCount, float rate);
    // Each string read as a whole number (the rate as a number); one that does not read gives 0.
    UserProfile(const std::string& winCount, const std::string& loseCount, const std::string& evenCount,
                const std::string& rate);

    int winCount() const { return _winCount; }
    int loseCount() const { return _loseCount; }
    int evenCount() const { return _evenCount; }
    float rate() const { return _rate; }
    // Saturates instead of overflowing.
    int battleCount() const;
    // win x 100 / battleCount; 0 without games.
    float winPercent() const;

private:
    int _winCount;
    int _loseCount;
    int _evenCount;
    float _rate;
};

}  // namespace GenericUIParts
