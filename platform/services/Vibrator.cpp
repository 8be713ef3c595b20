/*
 * Appends each requested duration unchanged, zero and negative values included, then logs it.
 */
#include "platform/services/Vibrator.hpp"

#include "platform/log/Log.hpp"

#include <string>

namespace platform {

void StandInVibrator::vibrate(std::int64_t milliseconds)
{
    _requests.push_back(milliseconds);
    _log->info("Vibrate " + std::to_string(milliseconds) + " ms");
}

}  // namespace platform
