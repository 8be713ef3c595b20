#pragma once
// A component to hang routines on; the newest instance is the one in the
// phone's slot (an older one is removed when a new one is created).
#include "platform/runtime/Component.hpp"

namespace Utility {

class CoroutineExecuter : public platform::Component {
public:
    // The current phone's instance; null when none is alive.
    static CoroutineExecuter* Instance();

protected:
    void onCreate() override;
};

}  // namespace Utility
