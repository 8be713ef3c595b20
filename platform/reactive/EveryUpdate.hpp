#pragma once
// A stream that ticks once per frame of a phone, at its Update point, with the frame
// count. Tie it to an object with addTo so it ends with the object.
#include <cstdint>

#include "platform/reactive/Observable.hpp"

namespace platform {

Observable<std::uint64_t> everyUpdate(AppContext& context);
inline Observable<std::uint64_t> everyUpdate()
{
    return everyUpdate(AppContext::current());
}

}  // namespace platform
