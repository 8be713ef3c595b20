#pragma once
// The opponent as the found view shows him: the profile texts and the avatar,
// both components of this view's own object.

#include "foundation/AvatarViews.hpp"
#include "foundation/UserData.hpp"
#include "foundation/UserProfileView.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"

namespace Matching {

class MatchingInfoView : public platform::Component {
public:
    void Output(const UserData& userData);

protected:
    void onCreate() override;

private:
    platform::Ref<GenericUIParts::UserProfileView> _userProfileView;
    platform::Ref<Avatar::SimpleAvatarView> _avatarView;
};

}  // namespace Matching
