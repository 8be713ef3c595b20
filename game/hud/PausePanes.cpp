/*
 * Opens and closes the pause overlay and carries out its menu choices. PausePaneContainer picks
 * the pane by game mode and follows two events of GameFlow, the turn change and the finish. The
 * panes close the overlay through the container, then hand the choice on: give up to
 * ConnectionManage, restart to GameSingleton, level select to the scene loader. SetSceneData must
 * run before onCreate, which reads the root and the element lists just once.
 */
#include "game/hud/PausePanes.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/GridStateHelper.hpp"
#include "game/connection/ConnectionManage.hpp"
#include "game/core/GameSingleton.hpp"
#include "game/flow/GameFlow.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneObject.hpp"

namespace GameMain::UI {

void PausePaneContainer::SetSceneData(GameSingleton* root, SinglePausePane* singlePane, PvpPausePane* pvpPane,
                                      std::vector<platform::SceneObject*> pvpElement,
                                      std::vector<platform::SceneObject*> singleElement)
{
    _root = root;
    _singlePane = singlePane;
    _pvpPane = pvpPane;
    _pvpElement = std::move(pvpElement);
    _singleElement = std::move(singleElement);
}

bool PausePaneContainer::IsSingle() const
{
    return Settings::GameSettings::Instance()->Mode() == Settings::GameSettings::GameMode::Single;
}

// Without a root the game counts as running, so the overlay can still open.
bool PausePaneContainer::IsGameOver() const
{
    return _root != nullptr && _root->GameFlow().IsFinished();
}

void PausePaneContainer::onCreate()
{
    const bool single = IsSingle();
    if (_root != nullptr) {
        GameProcess::GameFlow& flow = _root->GameFlow();
        // Once the finish begins the pane closes: nothing in it may change the game any more.
        flow.OnGameFinished().subscribe([this](const platform::Unit&) { SetActive(false); }).addTo(*this);
        // MyColor is read at each event, as it is Undefined until the game sets it. For a user
        // playing Black, a change to Black enables give up and a change to White disables it.
        if (!single)
            flow.OnTurnChange()
                .subscribe([this, &flow](const GridState& color) { SetActiveGiveUp(color == flow.MyColor()); })
                .addTo(*this);
    }
    // The mode is applied once here: practice shows the level label and hides both ratings, a
    // match does the reverse.
    for (platform::SceneObject* element : _singleElement) element->setActive(single);
    for (platform::SceneObject* element : _pvpElement) element->setActive(!single);
    sceneObject().setActive(false);
}

// Only opening is refused after the end. Closing must go through even then, because the finish
// event itself calls this with false.
void PausePaneContainer::SetActive(bool active)
{
    if (active && IsGameOver()) return;
    const bool single = IsSingle();
    sceneObject().setActive(active);
    // Both panes are set on each call, so at most one is visible: opening in practice gives true
    // here and false for the match pane.
    if (_singlePane != nullptr) _singlePane->sceneObject().setActive(active && single);
    if (_pvpPane != nullptr) _pvpPane->sceneObject().setActive(active && !single);
}

void PausePaneContainer::SetActiveGiveUp(bool active)
{
    if (_pvpPane != nullptr) _pvpPane->SetActiveGiveUp(active);
}

void PvpPausePane::SetSceneData(GameSingleton* root, PausePaneContainer* container, platform::Button* giveUpButton)
{
    _root = root;
    _container = container;
    _giveUpButton = giveUpButton;
}

void PvpPausePane::GiveUp()
{
    if (_container != nullptr) _container->SetActive(false);
    // The game runs on under the overlay and may have ended before the tap; a result already
    // reached is then left alone.
    if (_root == nullptr || _root->GameFlow().IsFinished()) return;
    // A user playing Black names White as the winner. The end is requested through the connection,
    // not set on GameFlow here.
    const GridState winner = GridStateHelper::GetFlipState(Settings::GameSettings::Instance()->MyColor());
    _root->ConnectionManage().CallForceFinishFromRpc(winner);
}

void PvpPausePane::Resume()
{
    if (_container != nullptr) _container->SetActive(false);
}

void PvpPausePane::SetActiveGiveUp(bool active)
{
    if (_giveUpButton != nullptr) _giveUpButton->setInteractable(active);
}

void SinglePausePane::SetSceneData(GameSingleton* root, PausePaneContainer* container)
{
    _root = root;
    _container = container;
}

// Does nothing once the game is over. If the build lacks the scene, a warning is logged and the
// overlay stays open, so the player can still resume.
void SinglePausePane::LevelSelect()
{
    if (_root != nullptr && _root->GameFlow().IsFinished()) return;
    auto& scenes = context().scenes();
    if (scenes.hasScene(SceneNames::LevelSelect)) {
        scenes.loadScene(SceneNames::LevelSelect);
    } else {
        context().log().warning("The level select is not part of this build.");
    }
}

void SinglePausePane::Restart()
{
    // The overlay is closed first, so the new game does not start behind the menu.
    if (_container != nullptr) _container->SetActive(false);
    if (_root != nullptr) _root->InitGameExecutor();
}

void SinglePausePane::Resume()
{
    if (_container != nullptr) _container->SetActive(false);
}

}  // namespace GameMain::UI
