/*
 * Handles the taps of the level select and keeps the chosen disc colour. The colour lives in a
 * slot of the app context, not in the component, so it can still be read statically when a level
 * starts. Each change goes through the slot first and is then drawn from it, which keeps the disc
 * picture and the label in step. Paging is passed on to the terminal, which in turn sets the page
 * buttons through this class.
 */
#include "game/levelselect/LevelOnClicks.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/DialogAccessor.hpp"
#include "foundation/GridStateHelper.hpp"
#include "game/levelselect/LevelSelectTerminal.hpp"
#include "game/savedata/LoadDataContainer.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/runtime/SceneObject.hpp"

namespace Practice::LevelSelect {

namespace {

struct ColorSlot {
    GridState color = GridState::Black;
};

// Returns a reference into the slot, so assigning to the result changes the stored choice.
GridState& Selected()
{
    return platform::AppContext::current().slot<ColorSlot>().color;
}

}  // namespace

void StoneColorSetter::SetSprites(platform::Sprite blackSelect, platform::Sprite whiteSelect)
{
    _blackSelect = std::move(blackSelect);
    _whiteSelect = std::move(whiteSelect);
}

void StoneColorSetter::onStart()
{
    _havingImage = getComponent<platform::Image>();
}

void StoneColorSetter::ColorChange(GridState color)
{
    // The image is looked up here too, because another component's onStart may ask for a colour
    // before this one's onStart has run.
    if (_havingImage == nullptr) _havingImage = getComponent<platform::Image>();
    switch (color) {
    case GridState::White:
        if (_havingImage != nullptr) _havingImage->setSprite(_whiteSelect);
        return;
    case GridState::Black:
        if (_havingImage != nullptr) _havingImage->setSprite(_blackSelect);
        return;
    case GridState::None:
    case GridState::Undefined: return;
    }
    // The switch has no default, so only a number outside the enum's named values gets here.
    throw ArgumentOutOfRangeError("color", static_cast<std::int64_t>(color));
}

GridState LevelOnClicks::SelectColor()
{
    return Selected();
}

void LevelOnClicks::SetSceneData(StoneColorSetter& stoneColorSetter, platform::Button& prevButton,
                                 platform::Button& nextButton, platform::Text* colorLabel)
{
    _stoneColorSetter = &stoneColorSetter;
    _prevButton = &prevButton;
    _nextButton = &nextButton;
    _colorLabel = colorLabel;
}

void LevelOnClicks::onStart()
{
    // The reset comes before the drawing, so a White choice left from an earlier visit is neither
    // shown nor played.
    Selected() = GridState::Black;
    ShowColor();
}

void LevelOnClicks::ShowColor()
{
    const GridState color = Selected();
    if (_stoneColorSetter != nullptr) _stoneColorSetter->ColorChange(color);
    if (_colorLabel != nullptr) _colorLabel->setText(color == GridState::Black ? "黒 (先手)" : "白 (後手)");
}

void LevelOnClicks::ColorChange()
{
    Selected() = GridStateHelper::GetFlipState(Selected());
    ShowColor();
}

void LevelOnClicks::Home()
{
    auto& scenes = context().scenes();
    if (scenes.hasScene(SceneNames::Top)) scenes.loadScene(SceneNames::Top);
}

void LevelOnClicks::PrevPane()
{
    // The terminal is looked up at each tap, and without one the tap does nothing.
    if (auto* terminal = LevelSelectTerminal::instance()) terminal->MoveToPrev();
}

void LevelOnClicks::NextPane()
{
    if (auto* terminal = LevelSelectTerminal::instance()) terminal->MoveToNext();
}

void LevelOnClicks::UnLockAll()
{
    auto* dialogs = GenericUIParts::DialogAccessor::Instance();
    if (dialogs == nullptr) return;
    // The dialog warns that this is a debug command and asks whether to open all difficulties.
    dialogs->PopUpTwoMenu(
        "デバッグコマンド", "全難易度を解放しますか？",
        [] {
            // The callback captures nothing and looks everything up when yes is chosen, so it does
            // not depend on this component still existing.
            auto& record = LoadDataContainer::Instance()->SoloRecord();
            record.OpenedLevel(SaveData::SoloGameRecord::LastLevel);
            record.SaveJson();
            auto& scenes = platform::AppContext::current().scenes();
            // Loading the active scene again makes the tiles read the changed record.
            scenes.loadSceneAsync(scenes.activeScene().name());
        },
        nullptr, true);
}

void LevelOnClicks::SetInteractionInPageButton(bool prev, bool next)
{
    if (_prevButton != nullptr) _prevButton->setInteractable(prev);
    if (_nextButton != nullptr) _nextButton->setInteractable(next);
}

}  // namespace Practice::LevelSelect
