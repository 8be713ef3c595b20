/*
 * Fills a fixed set of tiles with one page of levels at a time, joining the level table with the
 * user's saved progress. The activator collects the tiles once and reuses them for each page; a
 * tile keeps the parameter it was given and starts the game with it when clicked.
 */
#include "game/levelselect/LevelButtons.hpp"

#include "game/levelselect/LevelSelectTerminal.hpp"
#include "game/savedata/LoadDataContainer.hpp"
#include "game/settings/GameEnvironment.hpp"
#include "platform/runtime/SceneObject.hpp"

#include <string>

namespace Practice::LevelSelect {

void LevelButton::SetParameter(const SettingData::AiLevel::AiParameter& parameter, bool active, int star)
{
    _aIParameter = parameter;
    for (platform::Text* text : _views.levelTexts)
        if (text != nullptr) text->setText(std::to_string(parameter.level()));
    // A locked tile keeps its old star fill, which does no harm as the unlocked look is hidden.
    SetActive(active);
    if (active && _views.starImage != nullptr)
        _views.starImage->setFillAmount(star <= 0 ? 0.0f : static_cast<float>(star) / 3.0f);
}

void LevelButton::SetActive(bool active)
{
    if (_views.enable != nullptr) _views.enable->setActive(active);
    if (_views.disable != nullptr) _views.disable->setActive(!active);
}

void LevelButton::LevelStart()
{
    LevelSelectTerminal::Play(_aIParameter);
}

void LevelButtonsActivator::onCreate()
{
    _aiLevelDatabase = SetUpApp::GameEnvironment::instance()->ResourcesPack().AiLevelDatabase();
    // The position in this list is the slot number on the page, and its length is the page size,
    // so the tiles must exist before this runs.
    _buttons = getComponentsInChildren<LevelButton>(true);
}

void LevelButtonsActivator::Activate(int page)
{
    const auto& levels = _aiLevelDatabase.AiParameters();
    auto& record = LoadDataContainer::Instance()->SoloRecord();
    const int count = PageSize();
    for (int i = 0; i < count; ++i) {
        LevelButton& button = *_buttons[static_cast<std::size_t>(i)];
        // With 12 tiles, page 1 and slot 5 give index 17. Page 8 starts at 96, so its first four
        // tiles show levels and the other eight are hidden. The wide type keeps a huge page number
        // from overflowing.
        const long long level = static_cast<long long>(i) + static_cast<long long>(page) * count;
        // Never read outside the table, whatever page is asked for.
        if (level < 0 || level >= LevelCount || level >= static_cast<long long>(levels.size())) {
            button.sceneObject().setActive(false);
            continue;
        }
        const int index = static_cast<int>(level);
        button.sceneObject().setActive(true);
        // The table index counts from 0 and the star lookup from 1: index 17 is open once
        // OpenedLevel is at least 18, and its stars are those of level 18.
        button.SetParameter(levels[static_cast<std::size_t>(index)], index < record.OpenedLevel(),
                            record.GetStarLevel(index + 1));
    }
}

}  // namespace Practice::LevelSelect
