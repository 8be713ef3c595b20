#pragma once

class ReviewRequestSettings {
public:
    // The "review" counter value that means never ask again.
    static constexpr int AlreadyReviewNo = -1;
    // The count at which the store-review prompt is due.
    static constexpr int AskReviewPlayCount = 3;
};
