#pragma once
// The phone's slot for its one REST client. Start-up fills it with Create; a screen
// that finds it empty fills it with CreateWhenInstanceIsNull. Holders are shared, so a
// client that start-up replaces stays usable by whoever still holds it, and requests
// under way finish on it. Main thread only.
#include <functional>
#include <memory>

#include "foundation/net/IOstrelApiAccess.hpp"

namespace Network::Api {

class OstrelApiAccessor {
public:
    explicit OstrelApiAccessor(std::shared_ptr<IOstrelApiAccess> api);

    // The current phone's holder; null until the first creation.
    static std::shared_ptr<OstrelApiAccessor> Accessor();
    // Always replaces the holder.
    static void Create(std::shared_ptr<IOstrelApiAccess> api);
    // Calls factory and stores a holder of its result only when there is none.
    static void CreateWhenInstanceIsNull(const std::function<std::shared_ptr<IOstrelApiAccess>()>& factory);

    // All the same object, typed as each interface.
    std::shared_ptr<IUserApiAccess> UserApiAccess() const { return _api; }
    std::shared_ptr<IResultApiAccess> ResultApiAccess() const { return _api; }
    std::shared_ptr<IRecordApiAccess> RecordApiAccess() const { return _api; }
    std::shared_ptr<IRankingApiAccess> RankingApiAccess() const { return _api; }
    std::shared_ptr<ICertificateApiAccess> CertificateApiAccess() const { return _api; }

private:
    std::shared_ptr<IOstrelApiAccess> _api;
};

}  // namespace Network::Api
