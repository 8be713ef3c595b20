/*
 * Translates between a winner colour and the integer code used for a game's result. Both
 * directions go through ResultVariety, so the win and draw codes are written down in that one
 * enum.
 */
#include "foundation/net/SendDataConvert.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/ResultVariety.hpp"

namespace Network::Api {

std::int32_t SendDataConvert::GetResultFormatInApi(GridState winnerColor)
{
    switch (winnerColor) {
    case GridState::None: return static_cast<std::int32_t>(ResultVariety::Even);
    case GridState::White: return static_cast<std::int32_t>(ResultVariety::WhiteWin);
    case GridState::Black: return static_cast<std::int32_t>(ResultVariety::BlackWin);
    case GridState::Undefined: return -1;
    }
    // Reached only by a value outside the four enumerators, for instance one cast from an integer.
    throw ArgumentOutOfRangeError("winnerColor", static_cast<std::int32_t>(winnerColor));
}

std::optional<GridState> SendDataConvert::WinnerOfResultFormat(std::int32_t result)
{
    switch (static_cast<ResultVariety>(result)) {
    case ResultVariety::Even: return GridState::None;
    case ResultVariety::WhiteWin: return GridState::White;
    case ResultVariety::BlackWin: return GridState::Black;
    }
    // The -1 written for Undefined also ends here, so an undefined winner comes back as empty and
    // not as Undefined.
    return std::nullopt;
}

}  // namespace Network::Api
