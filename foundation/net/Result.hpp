#pragma once
// The one success rule of the REST server's replies.
#include <cstdint>
#include <optional>
#include <string>

namespace Network::Api {

class NetworkRequestResult {
public:
    static constexpr std::int64_t Succeed = 200;
};

class Result {
public:
    static constexpr const char* Success = "success";
    static constexpr const char* OldSuccess = "SUCCESS";
    // The status with which the server refuses a request.
    static constexpr const char* Failed = "failed";

    // Exactly "success" or "SUCCESS"; null and every other text are failures.
    static bool IsSuccess(const std::optional<std::string>& status);
};

// A reply record that carries a "status".
class ICheckStatus {
public:
    virtual ~ICheckStatus() = default;
    virtual bool IsSucceed() const = 0;
};

}  // namespace Network::Api
