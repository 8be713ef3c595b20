#pragma once
// The tappable player part of a records or rankings line: a tap fetches that player's
// profile and shows it in the scene's pop-up. A new tap cancels the fetch before it.
#include <memory>
#include <optional>
#include <string>

#include "foundation/UserProfileView.hpp"
#include "foundation/net/IUserApiAccess.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/ui/Controls.hpp"

namespace ScrollViewContent {

class InfoView : public platform::Component, public platform::PointerClickHandler {
public:
    void Initialize(GenericUIParts::IUserProfileView* profileView,
                    std::shared_ptr<Network::Api::IUserApiAccess> userApiAccess);
    void SetOtherUuid(std::optional<std::string> uuid) { _otherUuid = std::move(uuid); }
    const std::optional<std::string>& OtherUuid() const { return _otherUuid; }
    platform::Task<void> ShowOtherData(std::optional<std::string> otherUuid);

    void onPointerClick() override;

protected:
    void onDestroy() override;

private:
    std::optional<std::string> _otherUuid;
    GenericUIParts::IUserProfileView* _profileView = nullptr;
    std::shared_ptr<Network::Api::IUserApiAccess> _userApiAccess;
    std::unique_ptr<platform::CancellationSource> _cancellation;
};

}  // namespace ScrollViewContent
