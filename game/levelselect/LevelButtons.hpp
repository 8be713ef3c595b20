#pragma once
// The level buttons of the practice select: each shows one level, unlocked
// (its number and the stars earned, 0 to 3, as a row filled by stars / 3)
// or locked. The activator fills the buttons for one page of levels.

#include "game/settings/AiLevelDatabase.hpp"
#include "game/settings/AiParameter.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/ui/Graphic.hpp"

#include <vector>

namespace Practice::LevelSelect {

class LevelButton : public platform::Component {
public:
    struct Views {
        platform::SceneObject* enable = nullptr;
        platform::SceneObject* disable = nullptr;
        std::vector<platform::Text*> levelTexts;
        platform::Image* starImage = nullptr;
    };
    void SetViews(Views views) { _views = std::move(views); }

    // star -1 (no stars yet) fills nothing.
    void SetParameter(const SettingData::AiLevel::AiParameter& parameter, bool active, int star);
    void SetActive(bool active);
    // The unlocked look's click: starts the level (it does not check the lock).
    void LevelStart();

    const SettingData::AiLevel::AiParameter& Parameter() const { return _aIParameter; }

private:
    Views _views;
    SettingData::AiLevel::AiParameter _aIParameter;
};

class LevelButtonsActivator : public platform::Component {
public:
    static constexpr int LevelCount = 100;

    // Shows the levels of one page; a page whose levels lie outside the table shows nothing of them.
    void Activate(int page);
    int PageSize() const { return static_cast<int>(_buttons.size()); }

protected:
    void onCreate() override;

private:
    SettingData::AiLevel::AiLevelDatabase _aiLevelDatabase;
    std::vector<LevelButton*> _buttons;
};

}  // namespace Practice::LevelSelect
