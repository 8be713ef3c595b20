#pragma once
#include <cstdint>

#include "foundation/GridState.hpp"

namespace Network::Api {

class SendDataConvert {
public:
    // The form field "result" for a winner colour: draw 3, White 2, Black 1, Undefined -1;
    // any other value raises ArgumentOutOfRangeError ("winnerColor").
    static std::int32_t GetResultFormatInApi(GridState winnerColor);
};

}  // namespace Network::Api
