#pragma once
// The practice select's buttons: the colour the user plays (Black each time
// the scene starts, switched by a tap), home, the two page buttons, and the
// debug command that opens every level.

#include "foundation/GridState.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"

namespace Practice::LevelSelect {

class StoneColorSetter : public platform::Component {
public:
    void SetSprites(platform::Sprite blackSelect, platform::Sprite whiteSelect);
    // None and Undefined change nothing; a value outside the four raises ArgumentOutOfRangeError.
    void ColorChange(GridState color);

protected:
    void onStart() override;

private:
    platform::Sprite _blackSelect;
    platform::Sprite _whiteSelect;
    platform::Image* _havingImage = nullptr;
};

class LevelOnClicks : public platform::Component {
public:
    // The current phone's choice (Black until a select scene changes it).
    static GridState SelectColor();

    void SetSceneData(StoneColorSetter& stoneColorSetter, platform::Button& prevButton, platform::Button& nextButton,
                      platform::Text* colorLabel);

    void ColorChange();
    void Home();
    void PrevPane();
    void NextPane();
    // Asks first; yes opens all levels, saves the progress and loads the scene again.
    void UnLockAll();
    void SetInteractionInPageButton(bool prev, bool next);

protected:
    void onStart() override;

private:
    void ShowColor();

    StoneColorSetter* _stoneColorSetter = nullptr;
    platform::Button* _prevButton = nullptr;
    platform::Button* _nextButton = nullptr;
    platform::Text* _colorLabel = nullptr;
};

}  // namespace Practice::LevelSelect
