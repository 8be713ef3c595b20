#pragma once
// The reply records of the REST server. Each is filled by key (field name = JSON key);
// keys the reply lacks leave their field at its empty default.
#include <optional>
#include <string>

#include "foundation/net/Result.hpp"
#include "platform/json/Json.hpp"

namespace Network::Api {

// The base of every reply: its "status".
struct ReceiveStatus : ICheckStatus {
    std::optional<std::string> status;

    bool IsSucceed() const override { return Result::IsSuccess(status); }
};

void readJson(const platform::json::Json& in, ReceiveStatus& out);

}  // namespace Network::Api
