#pragma once
// The root of the game scene: its game flow, board process and room
// watchdog, the restart signal of a practice game, and the colour/side
// converter of this game.

#include "game/core/GridSideConverter.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/runtime/Component.hpp"

#include <optional>

namespace GameMain {

namespace GameProcess {
class GameFlow;
class IGameState;
class BoardProcess;
}  // namespace GameProcess
namespace Connection {
class ConnectionManage;
}

class GameSingleton : public platform::Component {
public:
    // The scene data: the three components of the scene, the game flow also as
    // the state the parts below it read.
    void SetReferences(GameProcess::GameFlow& gameFlow, GameProcess::IGameState& gameState,
                       GameProcess::BoardProcess& boardProcess, Connection::ConnectionManage& connectionManage);

    // The phone's one loaded game root; null when the scene is gone.
    static GameSingleton* Instance(platform::AppContext& context);

    GameProcess::GameFlow& GameFlow() const;
    GameProcess::IGameState& GameState() const;
    GameProcess::BoardProcess& BoardProcess() const;
    Connection::ConnectionManage& ConnectionManage() const;

    platform::Observable<platform::Unit> OnInitGameOrdered() const { return _initGameSubject.asObservable(); }
    // Restarts a practice game; nothing once the game is over, as its finish runs to the result.
    void InitGameExecutor();

    const GridSideConverter& GetGridSideConverter() const;

protected:
    void onCreate() override;

private:
    GameProcess::GameFlow* _gameFlow = nullptr;
    GameProcess::IGameState* _gameState = nullptr;
    GameProcess::BoardProcess* _boardProcess = nullptr;
    Connection::ConnectionManage* _connectionManage = nullptr;
    platform::Subject<platform::Unit> _initGameSubject;
    std::optional<GridSideConverter> _gridSideConverter;
};

}  // namespace GameMain
