#pragma once
// The room as the clocks see it: online the master writes both clocks to it
// every frame and the other phone copies them from it. The room link
// implements it; practice and bot games have none.

#include <optional>

namespace GameMain::GameProcess::TimeManage {

class IClockRoom {
public:
    struct ClockValues {
        float black;  // "BT"
        float white;  // "WT"
    };

    virtual ~IClockRoom() = default;

    // Connected to the room service (in a room or not).
    virtual bool IsConnected() const = 0;
    virtual bool IsMasterClient() const = 0;
    virtual void WriteClocks(ClockValues values) = 0;
    // None while not in a room; values that are not finite are never given.
    virtual std::optional<ClockValues> ReadClocks() const = 0;
};

}  // namespace GameMain::GameProcess::TimeManage
