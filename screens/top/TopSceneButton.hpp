#pragma once
// A title button that opens another screen.
#include <string>

#include "platform/runtime/Component.hpp"

namespace Top {

class TopSceneButton : public platform::Component {
public:
    explicit TopSceneButton(std::string targetSceneName) : _targetSceneName(std::move(targetSceneName)) {}

protected:
    void onStart() override;

private:
    std::string _targetSceneName;
};

}  // namespace Top
