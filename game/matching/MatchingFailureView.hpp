#pragma once
// The missing view's text: why the opponent is gone.

#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Graphic.hpp"

namespace Matching {

class MatchingFailureView : public platform::Component {
public:
    void SetSceneData(platform::Text& text) { _text = platform::Ref<platform::Text>(text); }

protected:
    void onStart() override;

private:
    platform::Ref<platform::Text> _text;
};

}  // namespace Matching
