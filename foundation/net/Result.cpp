/*
 * Compares the exact text, so "Success", for example, does not count.
 */
#include "foundation/net/Result.hpp"

namespace Network::Api {

bool Result::IsSuccess(const std::optional<std::string>& status)
{
    return status && (*status == Success || *status == OldSuccess);
}

}  // namespace Network::Api
