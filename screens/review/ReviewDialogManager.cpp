/*
 * Shows a thank-you dialog and then asks the platform for its in-app review. Both dialog callbacks
 * lead to ReviewAPI, which starts the request and sets _isReviewCompleted, the flag
 * ShowReviewProcess waits on. That wait therefore ends with the answer to the dialog, not with the
 * review, whose outcome goes to the log.
 */
#include "screens/review/ReviewDialogManager.hpp"

#include "foundation/QvNativeDialog.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/task/FrameAwaits.hpp"

namespace {

struct ReviewDialogManagerSlot {
    platform::Ref<ReviewDialogManager> instance;
};

}  // namespace

ReviewDialogManager* ReviewDialogManager::instance()
{
    const auto* slot = platform::AppContext::current().slots().find<ReviewDialogManagerSlot>();
    return slot != nullptr ? slot->instance.get() : nullptr;
}

void ReviewDialogManager::onCreate()
{
    auto& slot = context().slots().get<ReviewDialogManagerSlot>();
    // A second instance removes itself and returns before keepAcrossLoads, so the first one stays
    // the object carried from scene to scene.
    if (slot.instance) {
        sceneObject().destroy();
        return;
    }
    slot.instance = platform::Ref<ReviewDialogManager>(this);
    context().scenes().keepAcrossLoads(sceneObject());
}

platform::Task<void> ReviewDialogManager::ShowReviewProcess(platform::CancellationToken ct)
{
    // Cleared before the dialog opens, or a value left from an earlier run would end the wait at
    // once.
    _isReviewCompleted = false;
    const bool shown = QvNativeDialog::Instance().Show(
        Title, Message, "OK", [this] { ReviewAPI(); }, std::nullopt, nullptr, false, [this] { ReviewAPI(); });
    if (!shown) {
        context().log().warning("The thank-you dialog could not be shown: another dialog is open.");
        // Without its dialog this call has no callback to set the flag, so it must not go on to
        // the wait below.
        co_return;
    }
    const auto completed = [this] { return _isReviewCompleted; };
    co_await platform::waitUntil(completed, ct);
}

void ReviewDialogManager::ReviewAPI()
{
    AndroidReviewRequest().forget();
    _isReviewCompleted = true;
}

platform::Task<void> ReviewDialogManager::AndroidReviewRequest()
{
    auto& log = context().log();
    auto& review = platform::PhoneServices::of(context()).review();
    log.info(">>> AndroidReviewRequest() BEGIN");
    const auto request = co_await review.requestReviewFlow();
    // launchReviewFlow needs the info from the request, so a result without it ends here just like
    // an error.
    if (request.error != platform::ReviewErrorCode::NoError || !request.info) {
        log.error(">>> " + std::string(platform::toString(request.error)));
        co_return;
    }
    const auto launched = co_await review.launchReviewFlow(*request.info);
    if (launched != platform::ReviewErrorCode::NoError) {
        log.error(">>> " + std::string(platform::toString(launched)));
        co_return;
    }
    log.info(">>> AndroidReviewRequest() END");
}
