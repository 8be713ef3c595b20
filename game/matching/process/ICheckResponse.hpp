#pragma once
// The receiver of the "CheckResponse" remote call: each phone of a full room
// sends its uuid once, and the match may start only when every member's has
// arrived.

#include <string>

namespace Matching {

class ICheckResponse {
public:
    virtual ~ICheckResponse() = default;
    virtual void ReceiveRpcResponse(const std::string& sendUuid) = 0;
};

}  // namespace Matching
