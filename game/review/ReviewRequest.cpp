/*
 * Shows the review dialog, waits for a button and acts on the answer. Request awaits AskReview,
 * which shares one atomic with the dialog's listeners and polls it until it is no longer None. The
 * answer is returned to the caller, and only Ok has a further effect here.
 */
#include "game/review/ReviewRequest.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/ReviewMessages.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/services/NativeDialog.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/task/FrameAwaits.hpp"

#include <atomic>
#include <memory>

namespace AppReview {

namespace {

using Answer = std::atomic<int>;

// The listeners hold their own shared_ptr to the answer, so a click that comes after the waiting
// task has ended still writes to live memory. The service is captured by reference and must
// outlive the posted work.
void BuildAndroidPopup(platform::NativeDialogService& service, std::shared_ptr<Answer> answer)
{
    service.runOnUiThread([&service, answer] {
        const platform::DialogClickListener listener = [answer](int which) {
            answer->store(static_cast<int>(ReviewRequest::DialogInterfaceButtonToReviewType(which)));
        };
        // The dialog cannot be dismissed without a button: that would store no answer and leave
        // AskReview waiting until its token is cancelled.
        platform::AlertDialogBuilder(service)
            .setTitle(ReviewMessages::Title)
            .setMessage(ReviewMessages::Message)
            .setCancelable(false)
            .setPositiveButton(ReviewMessages::OkText, listener)
            .setNegativeButton(ReviewMessages::NeverText, listener)
            .setNeutralButton(ReviewMessages::LaterText, listener)
            .create()
            .show();
    });
}

}  // namespace

ReviewRequest::ReviewType ReviewRequest::DialogInterfaceButtonToReviewType(int which)
{
    switch (which) {
    case platform::DialogButton::Positive: return ReviewType::Ok;
    case platform::DialogButton::Negative: return ReviewType::Never;
    case platform::DialogButton::Neutral: return ReviewType::Later;
    // None is also the value AskReview waits on, so an unknown button code leaves the wait
    // running.
    default: return ReviewType::None;
    }
}

platform::Task<ReviewRequest::ReviewType> ReviewRequest::AskReview(platform::CancellationToken token)
{
    auto answer = std::make_shared<Answer>(static_cast<int>(ReviewType::None));
    BuildAndroidPopup(platform::PhoneServices::current().dialog(), answer);
    const auto unanswered = [answer] { return answer->load() == static_cast<int>(ReviewType::None); };
    co_await platform::waitWhile(unanswered, token);
    co_return static_cast<ReviewType>(answer->load());
}

platform::Task<ReviewRequest::ReviewType> ReviewRequest::Request(platform::CancellationToken token)
{
    const ReviewType answer = co_await AskReview(token);
    switch (answer) {
    case ReviewType::Ok: OpenReviewPage(); break;
    case ReviewType::Never:
    case ReviewType::Later:
    case ReviewType::None: break;
    default: throw ArgumentError("An answer outside the review answers.", "type");
    }
    co_return answer;
}

void ReviewRequest::OpenReviewPage()
{
    auto& app = platform::AppContext::current().app();
    app.openUrl(StorePagePrefix + app.identifier());
}

}  // namespace AppReview
