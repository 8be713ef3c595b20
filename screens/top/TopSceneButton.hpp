#pragma once
// A title button that opens another screen. While that screen is not part of the app,
// a press only shows a notice.
#include <string>

#include "platform/runtime/Component.hpp"

namespace Top {

class TopSceneButton : public platform::Component {
public:
    static constexpr const char* NotReadyNotice = "この機能は準備中です。";

    explicit TopSceneButton(std::string targetSceneName) : _targetSceneName(std::move(targetSceneName)) {}

protected:
    void onStart() override;

private:
    std::string _targetSceneName;
};

}  // namespace Top
