#pragma once
// The thank-you dialog after an app update, then the platform's in-app review request.
// One per phone: the first instance stays across scene loads, later copies destroy
// themselves.
#include "platform/runtime/Component.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

class ReviewDialogManager : public platform::Component {
public:
    static constexpr const char* Title = "アップデート\nありがとうございます";
    static constexpr const char* Message =
        "いつもこのアプリで遊んでいただき\nありがとうございます。\n\n今後も改善を続けていきますので\nこれからもよろしく"
        "お願い致"
        "します。";

    // The live instance of the current phone, or null.
    static ReviewDialogManager* instance();

    // Completes once the user has pressed the dialog's button, or at once (with a warning)
    // when the dialog could not be shown, so the caller never waits on nothing.
    platform::Task<void> ShowReviewProcess(platform::CancellationToken ct = {});
    void ReviewAPI();

protected:
    void onCreate() override;

private:
    platform::Task<void> AndroidReviewRequest();

    bool _isReviewCompleted = false;
};
