/*
 * Turns a tap into one user-data request and, when the reply converts, into a filled and visible
 * pop-up. A tap does nothing until Initialize has supplied the API access and SetOtherUuid a
 * player. The cancellation source of the running request sits in a field, where the next request
 * or the component's destruction can reach it.
 */
#include "screens/records/InfoView.hpp"

#include "foundation/BotSettings.hpp"
#include "foundation/FormatError.hpp"
#include "foundation/LoadScreenController.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/task/OperationCanceledException.hpp"

namespace ScrollViewContent {

void InfoView::Initialize(GenericUIParts::IUserProfileView* profileView,
                          std::shared_ptr<Network::Api::IUserApiAccess> userApiAccess)
{
    _profileView = profileView;
    _userApiAccess = std::move(userApiAccess);
}

void InfoView::onPointerClick()
{
    ShowOtherData(_otherUuid).forget();
}

void InfoView::onDestroy()
{
    if (_cancellation) _cancellation->cancel();
}

platform::Task<void> InfoView::ShowOtherData(std::optional<std::string> otherUuid)
{
    if (!otherUuid || !_userApiAccess) co_return;
    // Kept in an optional so that the loading scope can be ended by hand before the pop-up opens,
    // not at the end of the coroutine.
    std::optional<GenericUIParts::LoadingScope> loading(std::in_place);
    // Cancel first: once the field is overwritten, the older request's source is gone.
    if (_cancellation) _cancellation->cancel();
    _cancellation = std::make_unique<platform::CancellationSource>();
    const platform::CancellationToken token = _cancellation->token();
    std::optional<UserData> shown;
    try {
        const auto response = co_await _userApiAccess->GetUserData(*otherUuid, std::nullopt, token);
        if (response.IsSucceed() && response.receiveData()->data) {
            const bool bot = *otherUuid == BotSettings::Uuid;
            shown = response.receiveData()->data->ConvertToUserData(bot ? std::optional<std::string>(BotSettings::Uuid)
                                                                        : std::nullopt);
        }
    } catch (const platform::OperationCanceledException&) {
        co_return;
    } catch (const FormatError& error) {
        // A profile whose figures do not read is not shown.
        context().log().warning(error.what());
    }
    loading.reset();
    // The value is still empty after a refusal, a reply without data or unreadable figures; the
    // pop-up is then left as it was.
    if (!shown || _profileView == nullptr) co_return;
    // Filled before it is made active, so the previous player's figures do not show first.
    _profileView->OutPut(*shown);
    _profileView->ViewRoot().sceneObject().setActive(true);
}

}  // namespace ScrollViewContent
