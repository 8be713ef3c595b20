#pragma once
// The one phone of the app: its runtime on the driver clock, with the settings,
// storage, outside services and room client installed from the settings, every
// scene registered and the stand-in overlays kept across loads. The window and the
// driver both run this same phone.
#include <memory>
#include <string>

#include "app/AppOptions.hpp"
#include "app/DriverClock.hpp"
#include "platform/runtime/AppContext.hpp"

namespace app {

class AppPhone {
public:
    explicit AppPhone(const AppOptions& options);
    AppPhone(const AppPhone&) = delete;
    AppPhone& operator=(const AppPhone&) = delete;
    ~AppPhone();

    platform::AppContext& context() { return *_context; }
    DriverClock& clock() { return *_clock; }

    // The scene asked for, or the first registered start candidate; empty when the
    // asked-for scene is not registered.
    std::string startScene(const std::string& asked) const;
    // Queues the load and runs one frame so its objects exist. The game scene
    // starts a practice game at the level of the command line.
    void start(const std::string& scene);

private:
    int _practiceLevel;
    std::shared_ptr<DriverClock> _clock;
    std::unique_ptr<platform::AppContext> _context;
};

}  // namespace app
