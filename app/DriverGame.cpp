/*
 * Takes a snapshot of the running game as one JSON object, reading the board and the turn flow
 * that hang off the game's root object. Without that root there is no answer at all, while a game
 * still preparing its board gets an answer with empty board and legal arrays. The enum helpers
 * turn states into the names used in the JSON.
 */
#include "app/DriverGame.hpp"

#include <string>

#include "game/board/BoardProcess.hpp"
#include "game/connection/IGameRoom.hpp"
#include "game/core/GameSingleton.hpp"
#include "game/flow/GameFlow.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/AppContext.hpp"

namespace app {

namespace {

const char* colourName(GridState state)
{
    switch (state) {
    case GridState::None: return "None";
    case GridState::White: return "White";
    case GridState::Black: return "Black";
    case GridState::Undefined: return "Undefined";
    }
    return "Undefined";
}

const char* modeName(Settings::GameSettings::GameMode mode)
{
    switch (mode) {
    case Settings::GameSettings::GameMode::Single: return "Single";
    case Settings::GameSettings::GameMode::Multi: return "Multi";
    case Settings::GameSettings::GameMode::BotMatch: return "BotMatch";
    }
    return "";
}

}  // namespace

std::optional<platform::json::Json> gameFacts(platform::AppContext& context)
{
    using platform::json::Json;
    // Stays open until the return, so the calls below that take no context, such as
    // GameSettings::HasInstance, also run inside it.
    platform::AppContext::Scope scope(context);
    auto* root = GameMain::GameSingleton::Instance(context);
    if (root == nullptr) return std::nullopt;
    auto& board = root->BoardProcess();
    auto& flow = root->GameFlow();
    Json facts{{"ok", true}};
    // Without a settings instance the "mode" key is left out, so a reader must not count on it.
    if (Settings::GameSettings::HasInstance()) facts["mode"] = modeName(Settings::GameSettings::Instance()->Mode());
    facts["myColor"] = colourName(flow.MyColor());
    facts["turn"] = colourName(flow.TurnColor());
    // The turn loop is waiting for this phone's own player (not yet moved, not between turns).
    const auto* now = flow.NowPlayer();
    // Players are compared by address: it must be the very object MyPlayer returns.
    facts["myTurn"] = now != nullptr && now == &flow.MyPlayer() && !board.IsControlledInTurn() && !flow.IsFinished();
    facts["finished"] = flow.IsFinished();
    const auto room = GameMain::Connection::CurrentGameRoom(context);
    facts["master"] = room != nullptr && room->IsMasterClient();
    facts["winner"] = colourName(flow.WinnerColor());
    facts["black"] = board.BlackCount();
    facts["white"] = board.WhiteCount();
    Json rows = Json::array();
    Json legal = Json::array();
    if (board.IsPrepareFinished()) {
        const auto& cells = board.Board().gridInfos();
        for (int y = 0; y < 8; ++y) {
            std::string row;
            for (int x = 0; x < 8; ++x) {
                const GridState state = cells[y][x].State();
                row += state == GridState::Black ? 'B' : state == GridState::White ? 'W' : '.';
                // Cells and CanPutGrid take the row first, but the square index is x + 8 * y, as
                // in parseSquare: row 3, column 2 gives 26. The test uses this phone's colour
                // whoever's turn it is, so legal may hold squares while myTurn is false.
                if (state == GridState::None && board.CanPutGrid(y, x, flow.MyColor())) legal.push_back(x + 8 * y);
            }
            rows.push_back(row);
        }
    }
    facts["board"] = rows;
    facts["legal"] = legal;
    return facts;
}

}  // namespace app
