#pragma once
// The phone's vibration: the short buzz when a match is found.
#include <cstdint>

namespace Utility {

class AndroidVibration {
public:
    // Asks the current phone's vibrator service for a vibration of that length.
    static void Vibrate(std::int64_t milliseconds);
};

class VibrateCall {
public:
    static constexpr std::int64_t ShortMilliseconds = 200;
    static void ShortVibrate();
};

}  // namespace Utility
