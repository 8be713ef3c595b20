#pragma once
#include <exception>

namespace platform {

// How a cancelled await ends; the game code catches it where a flow stops.
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

// True when the exception is a cancellation (a forgotten task drops those silently).
bool isCancellation(const std::exception_ptr& error);

}  // namespace platform
