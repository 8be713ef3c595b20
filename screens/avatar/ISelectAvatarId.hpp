#pragma once
// The avatar chooser as its callers see it: (ok, avatar id); ok false = the user went
// back, or the confirmation step refused.
#include <functional>
#include <utility>

#include "foundation/AvatarData.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace Avatar::AvatarSelect {

class ISelectAvatarId {
public:
    using AsyncIdCallBack = std::function<platform::Task<bool>(int avatarId, platform::CancellationToken)>;

    virtual ~ISelectAvatarId() = default;
    virtual platform::Task<std::pair<bool, int>> Register(int defaultId, AsyncIdCallBack asyncIdCallBack,
                                                          platform::CancellationToken cancellationToken) = 0;
};

}  // namespace Avatar::AvatarSelect
