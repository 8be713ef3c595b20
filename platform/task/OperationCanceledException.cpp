/*
 * Classifies a stored exception by rethrowing it and seeing which handler catches it; null counts
 * as no cancellation.
 */
#include "platform/task/OperationCanceledException.hpp"

namespace platform {

bool isCancellation(const std::exception_ptr& error)
{
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace platform
