/*
 * Provides a base class whose derived objects can be deleted through it.
 */
#pragma once

namespace Control::AIModule {

class InputModule {
public:
    virtual ~InputModule() = default;
};

}  // namespace Control::AIModule
