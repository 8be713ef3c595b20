#pragma once
// The REST client's typed reply: the HTTP status code as the client reported it (0 when
// nothing answered) and the reply record, absent when there was no body, the body was
// empty, or it did not decode.
#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

#include "foundation/net/Result.hpp"

namespace Network::Api {

template <class T>
requires std::derived_from<T, ICheckStatus>
class NetworkResponse {
public:
    NetworkResponse(std::int64_t responseCode, std::optional<T> receiveData)
        : _responseCode(responseCode), _receiveData(std::move(receiveData))
    {}

    std::int64_t responseCode() const { return _responseCode; }
    const std::optional<T>& receiveData() const { return _receiveData; }

    // HTTP 200 with a record whose status is a success word.
    bool IsSucceed() const
    {
        return _responseCode == NetworkRequestResult::Succeed && _receiveData && _receiveData->IsSucceed();
    }

private:
    std::int64_t _responseCode;
    std::optional<T> _receiveData;
};

}  // namespace Network::Api
