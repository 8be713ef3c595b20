/*
 * Forwards a vibration length to the current phone's vibrator service, with ShortVibrate supplying
 * the fixed 200 milliseconds.
 */
#include "foundation/DeviceVibration.hpp"

#include "platform/services/PhoneServices.hpp"

namespace Utility {

void AndroidVibration::Vibrate(std::int64_t milliseconds)
{
    platform::PhoneServices::current().vibrator().vibrate(milliseconds);
}

void VibrateCall::ShortVibrate()
{
    AndroidVibration::Vibrate(ShortMilliseconds);
}

}  // namespace Utility
