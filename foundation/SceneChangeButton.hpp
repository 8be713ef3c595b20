#pragma once
// On a button: a click loads the scene set in the scene data, replacing the current one
// (a plain load).
#include <string>

#include "platform/runtime/Component.hpp"

class SceneChangeButton : public platform::Component {
public:
    explicit SceneChangeButton(std::string targetSceneName) : _targetSceneName(std::move(targetSceneName)) {}

protected:
    // Throws std::logic_error when the object has no button (a scene-data mistake).
    void onStart() override;

private:
    std::string _targetSceneName;
};
