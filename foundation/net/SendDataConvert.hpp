#pragma once
#include <cstdint>
#include <optional>

#include "foundation/GridState.hpp"

namespace Network::Api {

class SendDataConvert {
public:
    // The form field "result" for a winner colour: draw 3, White 2, Black 1, Undefined -1;
    // any other value raises ArgumentOutOfRangeError ("winnerColor").
    static std::int32_t GetResultFormatInApi(GridState winnerColor);
    // The winner colour a "result" code names (3 None, 2 White, 1 Black); empty for any other code.
    static std::optional<GridState> WinnerOfResultFormat(std::int32_t result);
};

}  // namespace Network::Api
