/*
 * Gives the parts of the game scene one place to reach each other, and sends out the restart
 * signal. SetReferences has to run before the reference getters and InitGameExecutor, and onCreate
 * before GetGridSideConverter; called too early, they throw std::logic_error.
 */
#include "game/core/GameSingleton.hpp"

#include "game/core/IGameState.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneManager.hpp"

#include <stdexcept>

namespace GameMain {

// Stores plain pointers without taking ownership, so the four objects must live as long as anyone
// uses the getters.
void GameSingleton::SetReferences(GameProcess::GameFlow& gameFlow, GameProcess::IGameState& gameState,
                                  GameProcess::BoardProcess& boardProcess,
                                  Connection::ConnectionManage& connectionManage)
{
    _gameFlow = &gameFlow;
    _gameState = &gameState;
    _boardProcess = &boardProcess;
    _connectionManage = &connectionManage;
}

GameSingleton* GameSingleton::Instance(platform::AppContext& context)
{
    return context.scenes().findObjectOfType<GameSingleton>(true);
}

namespace {
// Turns a reference that was not set into an exception at the getter, instead of a null
// dereference somewhere in the caller.
template <class T>
T& required(T* reference)
{
    if (reference == nullptr) throw std::logic_error("GameSingleton: scene reference not set");
    return *reference;
}
}  // namespace

GameProcess::GameFlow& GameSingleton::GameFlow() const
{
    return required(_gameFlow);
}
GameProcess::IGameState& GameSingleton::GameState() const
{
    return required(_gameState);
}
GameProcess::BoardProcess& GameSingleton::BoardProcess() const
{
    return required(_boardProcess);
}
Connection::ConnectionManage& GameSingleton::ConnectionManage() const
{
    return required(_connectionManage);
}

void GameSingleton::InitGameExecutor()
{
    // Goes through the checked getter, so a restart before SetReferences throws rather than
    // signalling.
    if (GameState().IsFinished()) return;
    _initGameSubject.onNext();
}

const GridSideConverter& GameSingleton::GetGridSideConverter() const
{
    if (!_gridSideConverter) throw std::logic_error("GameSingleton: not created yet");
    return *_gridSideConverter;
}

void GameSingleton::onCreate()
{
    // The colour is read once, here: it must be settled in the settings before this component is
    // created, and a later change there does not rebuild the converter.
    _gridSideConverter.emplace(Settings::GameSettings::Instance()->MyColor());
}

}  // namespace GameMain
