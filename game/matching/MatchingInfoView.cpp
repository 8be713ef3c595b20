/*
 * Looks up the two views once at creation and hands them the opponent's data; a missing view is
 * skipped, and without a profile no avatar is output.
 */
#include "game/matching/MatchingInfoView.hpp"

namespace Matching {

void MatchingInfoView::onCreate()
{
    _userProfileView = platform::Ref<GenericUIParts::UserProfileView>(getComponent<GenericUIParts::UserProfileView>());
    _avatarView = platform::Ref<Avatar::SimpleAvatarView>(getComponent<Avatar::SimpleAvatarView>());
}

void MatchingInfoView::Output(const UserData& userData)
{
    if (_userProfileView) _userProfileView->OutPut(userData);
    if (_avatarView && userData.UserProfile()) _avatarView->Output(userData.UserProfile()->AvatarId());
}

}  // namespace Matching
