#pragma once
// What the driver's `game` command reads from a running game scene, for tests
// that play by legal moves: the board, whose turn it is, the phone's own colour,
// the squares that colour may play, the disc counts and, once over, the winner.
#include <optional>

#include "platform/json/Json.hpp"

namespace platform {
class AppContext;
}

namespace app {

// None when no game scene is loaded.
std::optional<platform::json::Json> gameFacts(platform::AppContext& context);

}  // namespace app
