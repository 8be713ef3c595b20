#pragma once
// The pause overlay of the game scene, a menu over the running game (the
// clocks and the turn loop go on): in practice resume, restart and back to
// the level select; in a match resume and give up, give up only while the
// user is to move.

#include "game/core/IPausePaneContainer.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/ui/Button.hpp"

#include <vector>

namespace GameMain {
class GameSingleton;
}

namespace GameMain::UI {

class SinglePausePane;
class PvpPausePane;

class PausePaneContainer : public platform::Component, public IPausePaneContainer {
public:
    void SetSceneData(GameSingleton* root, SinglePausePane* singlePane, PvpPausePane* pvpPane,
                      std::vector<platform::SceneObject*> pvpElement,
                      std::vector<platform::SceneObject*> singleElement);

    // Shows or hides the overlay with the pane of the game's mode; it never opens once the game is over.
    void SetActive(bool active);
    void SetActiveGiveUp(bool active) override;

protected:
    void onCreate() override;

private:
    bool IsSingle() const;
    bool IsGameOver() const;

    GameSingleton* _root = nullptr;
    SinglePausePane* _singlePane = nullptr;
    PvpPausePane* _pvpPane = nullptr;
    std::vector<platform::SceneObject*> _pvpElement;
    std::vector<platform::SceneObject*> _singleElement;
};

class PvpPausePane : public platform::Component {
public:
    void SetSceneData(GameSingleton* root, PausePaneContainer* container, platform::Button* giveUpButton);

    // The user gives up: the opponent wins.
    void GiveUp();
    void Resume();
    void SetActiveGiveUp(bool active);

private:
    GameSingleton* _root = nullptr;
    PausePaneContainer* _container = nullptr;
    platform::Button* _giveUpButton = nullptr;
};

class SinglePausePane : public platform::Component {
public:
    void SetSceneData(GameSingleton* root, PausePaneContainer* container);

    // Leaves the game at once, without saving anything.
    void LevelSelect();
    // Starts the practice game again from the first move.
    void Restart();
    void Resume();

private:
    GameSingleton* _root = nullptr;
    PausePaneContainer* _container = nullptr;
};

}  // namespace GameMain::UI
