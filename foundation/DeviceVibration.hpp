#pragma once
// The phone's vibration: the short buzz when a match is found.
#include <cstdint>

namespace Utility {

class AndroidVibration {
public:
    // Asks the current phone's vibrator service for a vibration of that length.
    static void Vibrate(std::int64_t milliseconds);
    static bool isAndroid() { return true; }
};

class VibrateCall {
public:
    static constexpr std::int64_t ShortMilliseconds = 200;
    static void ShortVibrate();
};

// No system sound here; kept so that callers of both phones' calls build alike.
class IosVibration {
public:
    static void PlaySystemSound(int /*soundId*/) {}
};

}  // namespace Utility
