/*
 * Keeps the current page of the level select and starts the chosen level. The page is read from
 * the preferences at creation and written back on each move, so the select opens where the user
 * left it. A move updates the number, the page buttons and the text at once, while the tiles
 * change in the middle of the slide. One live instance per app context is reachable through a
 * slot.
 */
#include "game/levelselect/LevelSelectTerminal.hpp"

#include "foundation/PrefsKey.hpp"
#include "game/levelselect/DifficultyButtonsAnimation.hpp"
#include "game/levelselect/LevelButtons.hpp"
#include "game/levelselect/LevelOnClicks.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/JyosekiFiles.hpp"
#include "game/viewgame/LoadSceneWithAction.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/task/DestroyToken.hpp"

namespace Practice::LevelSelect {

namespace {

// A Ref can be asked whether its target is alive, so a destroyed terminal does not block the next
// scene's one.
struct InstanceSlot {
    platform::Ref<LevelSelectTerminal> instance;
};

platform::PreferencesStore& Preferences()
{
    return platform::PhoneStorage::current().preferences();
}

}  // namespace

LevelSelectTerminal* LevelSelectTerminal::instance()
{
    // The lookup gives null when there is no context, no slot or no live terminal, so callers have
    // to check.
    auto* context = platform::AppContext::tryCurrent();
    auto* slot = context ? context->slots().find<InstanceSlot>() : nullptr;
    return slot ? slot->instance.get() : nullptr;
}

void LevelSelectTerminal::SetSceneData(LevelButtonsActivator& activator, DifficultyButtonsAnimation& buttonsAnimation,
                                       LevelOnClicks& clicks, platform::Text* pageText)
{
    _activator = &activator;
    _buttonsAnimation = &buttonsAnimation;
    _clicks = &clicks;
    _pageText = pageText;
}

void LevelSelectTerminal::onCreate()
{
    auto& slot = context().slot<InstanceSlot>();
    // A second terminal removes its own object and returns before it touches the slot, the token
    // or the stored page.
    if (slot.instance.alive() && slot.instance.get() != this) {
        sceneObject().destroy();
        return;
    }
    slot.instance = platform::Ref<LevelSelectTerminal>(this);
    // Slides get a token from this source, which is linked to the component's destruction and is
    // also cancelled in onDestroy.
    _cancellationTokenSource =
        platform::CancellationSource::createLinked({platform::cancellationTokenOnDestroy(*this)});
    LoadSelectedPageByPrefs();
    // The page is filled in at once too, so the scene's first frame already shows it.
    ActivatePage();
}

void LevelSelectTerminal::LoadSelectedPageByPrefs()
{
    _nowPage = Preferences().getInt(PrefsKey::SelectedPracticeIndexKey, 0);
    _maxPage = MaxPage;
    // A stored page out of range, such as one saved when there were more pages, falls back to the
    // first and is saved at once.
    if (_nowPage < 0 || _nowPage > _maxPage) {
        _nowPage = 0;
        StorePage();
    }
}

void LevelSelectTerminal::StorePage()
{
    auto& preferences = Preferences();
    preferences.setInt(PrefsKey::SelectedPracticeIndexKey, _nowPage);
    preferences.save();
}

void LevelSelectTerminal::ShowPage()
{
    // Pages count from 0 inside and from 1 on screen: page 0 with a last page of 8 reads "1 / 9".
    if (_pageText != nullptr) _pageText->setText(std::to_string(_nowPage + 1) + " / " + std::to_string(_maxPage + 1));
}

void LevelSelectTerminal::onStart()
{
    ActivatePage();
}

// Draws everything from _nowPage without a slide, so repeating it is harmless. Parts that are null
// are skipped.
void LevelSelectTerminal::ActivatePage()
{
    if (_activator != nullptr) _activator->Activate(_nowPage);
    if (_clicks != nullptr) _clicks->SetInteractionInPageButton(_nowPage > 0, _nowPage < _maxPage);
    ShowPage();
}

void LevelSelectTerminal::onDestroy()
{
    _cancellationTokenSource.cancel();
}

void LevelSelectTerminal::MoveToPrev()
{
    // A tap during a slide must be dropped here, before the number changes: MovePane would ignore
    // it, and the text would then name a page the tiles do not show.
    if ((_buttonsAnimation != nullptr && _buttonsAnimation->isMoving()) || _nowPage == 0) return;
    _nowPage = std::max(_nowPage - 1, 0);
    StorePage();
    // After a step back there is a page ahead, so next is enabled without a test.
    if (_clicks != nullptr) _clicks->SetInteractionInPageButton(_nowPage > 0, true);
    ShowPage();
    // The lambda takes copies of the page and the activator, so the swap halfway does not go
    // through this object.
    const int page = _nowPage;
    LevelButtonsActivator* activator = _activator;
    if (_buttonsAnimation != nullptr)
        _buttonsAnimation->MovePane(
            DifficultyButtonsAnimation::MoveDirection::Left, [activator, page] { activator->Activate(page); },
            _cancellationTokenSource.token());
}

void LevelSelectTerminal::MoveToNext()
{
    if ((_buttonsAnimation != nullptr && _buttonsAnimation->isMoving()) || _nowPage == _maxPage) return;
    _nowPage = std::min(_nowPage + 1, _maxPage);
    StorePage();
    // The mirror case: a page lies behind now, and next goes dark on arriving at the last one.
    if (_clicks != nullptr) _clicks->SetInteractionInPageButton(true, _nowPage < _maxPage);
    ShowPage();
    const int page = _nowPage;
    LevelButtonsActivator* activator = _activator;
    if (_buttonsAnimation != nullptr)
        _buttonsAnimation->MovePane(
            DifficultyButtonsAnimation::MoveDirection::Right, [activator, page] { activator->Activate(page); },
            _cancellationTokenSource.token());
}

std::string LevelSelectTerminal::OpponentName(int level)
{
    return "AI:Level" + std::to_string(level);
}

void LevelSelectTerminal::Play(const SettingData::AiLevel::AiParameter& parameter)
{
    // The start-up chain copies the opening book; a level select opened first copies it here.
    SetUpApp::JyosekiFiles::CheckLoadedJyosekiFile();
    // The settings are made before the scene is loaded, since the game's HUD reads names, colour
    // and ratings from them at its start. The colour is the choice held at the moment of the tap.
    Settings::GameSettings::Create(Settings::GameSettings::GameMode::Single, "", OpponentName(parameter.level()),
                                   LevelOnClicks::SelectColor(), parameter, -1, -1);
    ViewGame::LoadPracticeGame();
}

}  // namespace Practice::LevelSelect
