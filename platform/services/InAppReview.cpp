/*
 * Answers review requests and launches with scripted codes. Both methods update their records and
 * fix the answer during the call, so a code set afterwards affects only later calls; answerLater()
 * then delivers it through the dispatcher.
 */
#include "platform/services/InAppReview.hpp"

#include "platform/runtime/Dispatcher.hpp"
#include "platform/task/TaskCompletionSource.hpp"

namespace platform {

std::string_view toString(ReviewErrorCode code)
{
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case ReviewErrorCode::NetworkError: return "NetworkError";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InternalError: return "InternalError";
    }
    // Reached only by a value outside the enumerators.
    return "InternalError";
}

namespace {

template <class T>
Task<T> answerLater(Dispatcher& dispatcher, T answer, CancellationToken token)
{
    TaskCompletionSource<T> source;
    // The closure holds its own copy of the source and the answer, so it depends on no local of
    // this coroutine.
    dispatcher.post([source, answer]() mutable { source.trySetResult(answer); });
    co_return co_await source.wait(std::move(token));
}

}  // namespace

StandInInAppReview::StandInInAppReview(std::shared_ptr<Dispatcher> dispatcher) : _dispatcher(std::move(dispatcher)) {}

Task<ReviewFlowRequest> StandInInAppReview::requestReviewFlow(CancellationToken token)
{
    ++_requests;
    ReviewFlowRequest answer{_requestError, std::nullopt};
    // Only a successful request uses up an id. Ids start at 1, which leaves 0, the default of
    // ReviewInfo, to mean never issued.
    if (_requestError == ReviewErrorCode::NoError) answer.info = ReviewInfo{++_issued};
    return answerLater(*_dispatcher, answer, std::move(token));
}

Task<ReviewErrorCode> StandInInAppReview::launchReviewFlow(ReviewInfo info, CancellationToken token)
{
    _launches.push_back(info.id);
    // After two successful requests, ids 1 and 2 get the scripted code, while 0 and 3 are invalid.
    // An id stays valid after its launch.
    const ReviewErrorCode answer = (info.id == 0 || info.id > _issued) ? ReviewErrorCode::InvalidRequest : _launchError;
    return answerLater(*_dispatcher, answer, std::move(token));
}

}  // namespace platform
