/*
 * Fills the status that IsSucceed judges; derived replies' readers call it first.
 */
#include "foundation/net/ReceiveStatus.hpp"

namespace Network::Api {

void readJson(const platform::json::Json& in, ReceiveStatus& out)
{
    platform::json::readField(in, "status", out.status);
}

}  // namespace Network::Api
