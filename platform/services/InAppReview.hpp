#pragma once
// The in-app review service: ask for a review flow, then launch it with what the
// request gave. Each step is an asynchronous operation that ends with an error
// code of the service's own; awaits resume on the main thread.

#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

class Dispatcher;

enum class ReviewErrorCode { NoError, ServiceUnavailable, NetworkError, InvalidRequest, InternalError };

std::string_view toString(ReviewErrorCode code);

struct ReviewInfo {
    std::uint64_t id = 0;
};

struct ReviewFlowRequest {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info;  // set when error is NoError
};

class InAppReview {
public:
    virtual ~InAppReview() = default;
    virtual Task<ReviewFlowRequest> requestReviewFlow(CancellationToken token = {}) = 0;
    virtual Task<ReviewErrorCode> launchReviewFlow(ReviewInfo info, CancellationToken token = {}) = 0;
};

// Answers in a later frame (through the dispatcher), as a test scripts it;
// a launch with information no request gave is an InvalidRequest.
class StandInInAppReview final : public InAppReview {
public:
    explicit StandInInAppReview(std::shared_ptr<Dispatcher> dispatcher);

    Task<ReviewFlowRequest> requestReviewFlow(CancellationToken token = {}) override;
    Task<ReviewErrorCode> launchReviewFlow(ReviewInfo info, CancellationToken token = {}) override;

    // --- for tests ---
    void setRequestError(ReviewErrorCode code) { _requestError = code; }
    void setLaunchError(ReviewErrorCode code) { _launchError = code; }
    int requests() const { return _requests; }
    // The review information of each launch, in order.
    const std::vector<std::uint64_t>& launches() const { return _launches; }

private:
    std::shared_ptr<Dispatcher> _dispatcher;
    ReviewErrorCode _requestError = ReviewErrorCode::NoError;
    ReviewErrorCode _launchError = ReviewErrorCode::NoError;
    int _requests = 0;
    std::uint64_t _issued = 0;
    std::vector<std::uint64_t> _launches;
};

}  // namespace platform
