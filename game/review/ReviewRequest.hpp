#pragma once
// The store-review prompt: the phone's alert dialog with three answers,
// built on the dialog's UI thread. Its listeners only store the answer,
// which the main thread reads once a frame. "Review now" opens the app's
// store page.

#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

namespace AppReview {

class ReviewRequest {
public:
    enum class ReviewType { None = 0, Ok = 1, Never = 2, Later = 3 };

    static constexpr const char* StorePagePrefix = "market://details?id=";

    // Asks, then opens the store page on Ok; the answer.
    static platform::Task<ReviewType> Request(platform::CancellationToken token);
    static platform::Task<ReviewType> AskReview(platform::CancellationToken token);
    // Positive Ok, negative Never, neutral Later, anything else None.
    static ReviewType DialogInterfaceButtonToReviewType(int which);
    static void OpenReviewPage();
};

}  // namespace AppReview
