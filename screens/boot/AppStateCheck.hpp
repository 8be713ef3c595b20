#pragma once
// Whether the service may be used now: reads the maintenance-state file and shows a
// retry dialog (file unreadable, maintenance), the store-page dialog (a newer version
// is out) or the quit dialog (versions not comparable); otherwise runs its action.
#include <functional>

#include "foundation/net/S3Accessor.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace SetUpApp {

class AppStateCheck {
public:
    explicit AppStateCheck(std::function<void()> checkEndAction) : _checkEndAction(std::move(checkEndAction)) {}

    void CheckStart(platform::CancellationToken ct) const;
    // Starts a check that runs canPlayGameAction when it passes; never throws to its owner.
    static void Check(std::function<void()> canPlayGameAction, platform::CancellationToken ct);
    // True when it showed a dialog that ends the check (update required, versions not comparable).
    static bool CheckUpdatedApp(const Network::Api::S3Accessor::S3Response& file);

private:
    static platform::Task<void> RunCheck(std::function<void()> canPlayGameAction, platform::CancellationToken ct);

    std::function<void()> _checkEndAction;
};

}  // namespace SetUpApp
